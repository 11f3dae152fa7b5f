#pragma once
// An ad network that runs on this machine, since no store SDK exists here. Loads answer after a
// delay and are filled by a fill rate; a shown advert is a full-screen "Advertisement" panel with
// a countdown and a close button when the game is on a screen, and over at once without one. Fill
// rate, delay, advert length and forced failures are settings, so the game's retry and pacing paths
// can be watched.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/system.h"
#include "platform/scene/handle.h"
#include "platform/services/ads.h"

namespace engine {

class Engine;
class Text;

struct LocalAdSettings {
  std::string networkName = "LocalAdNetwork";
  // Chance that a load is filled, 0..1.
  double fillRate = 1.0;
  // Seconds (unscaled) from a load request to its answer.
  double loadDelay = 0.5;
  // Seconds an advert runs before its reward is earned, when there is a window to show it in.
  double advertSeconds = 5.0;
  // Every load fails, as without a network.
  bool failLoads = false;
};

// Reads the "ads" object of the settings file; a bad value is logged with the file and the JSON
// path and its default kept.
LocalAdSettings LoadLocalAdSettings(const nlohmann::json& section, std::string_view source);

class LocalAdNetwork final : public IAdsSdk, public System {
 public:
  LocalAdNetwork(Engine& engine, LocalAdSettings settings, uint64_t seed);
  ~LocalAdNetwork() override;

  // Provides the network as the engine's IAdsSdk and adds it to the frame loop.
  static LocalAdNetwork& Install(Engine& engine, LocalAdSettings settings, uint64_t seed);

  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) override;
  const std::string& NetworkName() const override { return settings_.networkName; }

  const LocalAdSettings& Settings() const { return settings_; }
  // On a screen (a window, a rendered picture) an advert is a panel that runs its length;
  // without one there is nothing to watch and it is over as soon as it opens.
  void SetOnScreen(bool onScreen) { onScreen_ = onScreen; }
  bool OnScreen() const { return onScreen_; }
  // The player's close button: the advert ends now, closed without its reward.
  void CloseEarly();
  void SetFailLoads(bool fail) { settings_.failLoads = fail; }
  bool Initialized() const { return initialized_; }
  // Load requests made so far, and how many are still waiting for their answer.
  int LoadRequests() const { return loadRequests_; }
  int PendingLoads() const { return static_cast<int>(loads_.size()); }
  bool Showing() const { return show_.has_value(); }

  void OnFrameUpdate(float dt, float unscaledDt) override;

  // Text of the message a failed load carries.
  static constexpr const char* kNoFill = "No fill";

 private:
  class Ad;
  friend class Ad;
  struct PendingLoad {
    std::weak_ptr<Ad> ad;
    double answerAt = 0;
    bool filled = false;
  };
  struct RunningShow {
    std::weak_ptr<Ad> ad;
    double rewardAt = 0;
  };

  double Now() const;
  void RequestLoad(const std::shared_ptr<Ad>& ad);
  void RequestShow(const std::shared_ptr<Ad>& ad);
  void Finish(const std::shared_ptr<Ad>& ad);
  void OpenPanel();
  void ClosePanel();
  void UpdateCountdown();

  Engine& engine_;
  LocalAdSettings settings_;
  std::mt19937_64 random_;
  std::vector<PendingLoad> loads_;
  std::optional<RunningShow> show_;
  std::function<void()> initDone_;
  bool initialized_ = false;
  int loadRequests_ = 0;
  ObjectHandle panel_{};
  Text* countdown_ = nullptr;
  int shownSeconds_ = -1;
  bool onScreen_ = false;
};

}  // namespace engine
