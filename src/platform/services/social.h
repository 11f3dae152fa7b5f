#pragma once
// The social SDK the game starts at launch. The local backend has no network to talk to: it is
// initialised at once, runs both callbacks for real and writes what it records to the log.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class ISocialService {
 public:
  using Params = std::map<std::string, std::string>;
  virtual ~ISocialService() = default;
  virtual void Init(std::function<void()> onComplete, std::function<void(bool shown)> onVisibility) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  // params is null for an event without parameters.
  virtual void LogAppEvent(const std::string& name, const Params* params) = 0;
};

class LocalSocialService : public ISocialService {
 public:
  // failInit makes the start report failure, to exercise the queueing path.
  explicit LocalSocialService(bool failInit = false) : failInit_(failInit) {}
  void Init(std::function<void()> onComplete, std::function<void(bool)> onVisibility) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, const Params* params) override;
  // The SDK showing or hiding its own interface over the game.
  void SetOverlayShown(bool shown);
  const std::vector<std::string>& Recorded() const { return recorded_; }

 private:
  bool failInit_;
  bool initialized_ = false;
  std::function<void(bool)> onVisibility_;
  std::vector<std::string> recorded_;
};

}  // namespace engine
