#pragma once
// The analytics service: design events (a text) and advertisement events. Offline builds write
// them as JSON lines to a file in the data folder; tests record them in memory.
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdAction { Loaded, Clicked, Show, FailedShow, RewardReceived, Closed };
enum class AdKind { RewardedVideo, Interstitial, Banner };

std::string_view ToString(AdAction action);  // "loaded", "reward_received", ...
std::string_view ToString(AdKind kind);      // "rewarded_video", ...

struct AdEventInfo {
  AdAction action = AdAction::Loaded;
  AdKind kind = AdKind::RewardedVideo;
  std::string network;
  std::string placement;
  bool operator==(const AdEventInfo&) const = default;
};

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void Initialize() = 0;
  virtual void DesignEvent(std::string_view eventName) = 0;
  virtual void AdEvent(const AdEventInfo& event) = 0;
};

class NullAnalytics final : public IAnalytics {
 public:
  void Initialize() override {}
  void DesignEvent(std::string_view) override {}
  void AdEvent(const AdEventInfo&) override {}
};

// Appends one JSON object per line:
//   {"t":12.5,"kind":"design","event":"LevelUp:2"}
//   {"t":13.0,"kind":"ad","action":"loaded","ad_type":"rewarded_video","network":"...",...}
// "t" comes from the clock given (game time); without one it counts the events written.
// Each line is flushed as it is written, so a crash loses at most the line being written.
class LocalFileAnalytics final : public IAnalytics {
 public:
  using Clock = std::function<double()>;
  explicit LocalFileAnalytics(std::string path, Clock clock = {});

  // Opens the file (creating its folder); events sent before this are written too, opening the
  // file on first use.
  void Initialize() override;
  void DesignEvent(std::string_view eventName) override;
  void AdEvent(const AdEventInfo& event) override;

  const std::string& Path() const { return path_; }

 private:
  double Now();
  void WriteLine(const std::string& line);
  bool Open();

  std::string path_;
  Clock clock_;
  uint64_t counter_ = 0;
  std::ofstream out_;
  bool failed_ = false;
};

// Keeps every event for tests to read back.
class RecordingAnalytics final : public IAnalytics {
 public:
  struct Event {
    bool design = true;
    std::string text;  // design events
    AdEventInfo ad;    // ad events
  };

  void Initialize() override { ++initializeCount_; }
  void DesignEvent(std::string_view eventName) override {
    events_.push_back({true, std::string(eventName), {}});
  }
  void AdEvent(const AdEventInfo& event) override { events_.push_back({false, {}, event}); }

  const std::vector<Event>& Events() const { return events_; }
  std::vector<std::string> DesignEvents() const;
  std::vector<AdEventInfo> AdEvents() const;
  int InitializeCount() const { return initializeCount_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
  int initializeCount_ = 0;
};

}  // namespace engine
