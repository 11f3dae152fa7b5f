#pragma once
// A player policy for headless runs: it looks at the sea and the progress to decide, and acts
// only as a player's finger would, with presses and drags on the main window's control area and
// taps on elements by path, through the same event system an input script plays into. It sails
// to the best fishing area the fences let it reach, fishes until the cargo is full, sells at
// home, and spends at the upgrade window and the service islands. Every decision is logged.
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/system.h"
#include "platform/math/vec.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

// What a run of the policy went through, for the balance report.
struct AutopilotSample {
  double minute = 0;
  double gold = 0;
  int grade = 0;
  int boatLevels = 0;  // the sum of the boat's upgrade levels
};
struct AutopilotEvent {
  double minute = 0;
  std::string what;  // "grade 2", "fence Fence_1", "service FishFarmWindow"
};
struct AutopilotPurchase {
  double minute = 0;
  std::string what;  // "boat Capacity 3"
  double goldBefore = 0;
};
struct AutopilotRecord {
  std::vector<AutopilotSample> samples;
  std::vector<AutopilotEvent> events;
  std::vector<AutopilotPurchase> purchases;
  // The longest stretch of play with nothing affordable to buy, in minutes.
  double longestWaitMinutes = 0;
  // What a player would have met: stretches of more than 2 s in which the boat was steered and
  // made no way (the goal is none), and the longest of them in seconds.
  int stalls = 0;
  double longestStallSeconds = 0;
  // Tips shown, those no tap of the policy asked for (a window's redraw, say: none wanted), and
  // taps that landed on a tip instead of what they were meant for.
  int tipsShown = 0;
  int tipsWithoutTap = 0;
  int tapsOnTips = 0;
  // Time spent with a window over the sea (the main screen and the tip aside), and how many
  // times one was opened.
  double windowSeconds = 0;
  int windowVisits = 0;
};

// The policy plays at a fixed 60 frames to the second of game time.
constexpr int kAutopilotFramesPerMinute = 3600;
inline int AutopilotFrames(double minutes) {
  return static_cast<int>(std::lround(minutes * kAutopilotFramesPerMinute));
}

class Autopilot : public engine::System {
 public:
  explicit Autopilot(engine::Engine& engine);
  static Autopilot& Install(engine::Engine& engine);

  // Beside the input script: after the window's input, before the event system's frame.
  int Order() const override { return -290; }
  void OnInput() override;

  const AutopilotRecord& Record() const { return record_; }

 private:
  enum class Goal { None, Fish, Home, Island };
  struct Step {
    int atFrame = 0;
    std::string tap;  // an element path
  };

  void Decide();
  void Observe();
  bool PlanShopping();
  void SteerTo(engine::Vec3 target);
  // Counts a stretch of steering in which the boat makes no way.
  void WatchProgress(engine::Vec3 pos);
  void Release();
  void Queue(std::vector<std::string> taps, int gap = 20);
  void Tap(const std::string& path);
  // Counts the tips shown since the last look; those a tap did not cause are logged.
  void NoteTips(bool byTap);
  // Whether the message tip lies over an element, where a tap would land on it.
  bool TipCovers(const std::string& path) const;
  static bool IsTip(engine::SceneObject& o);
  void Say(const std::string& why);
  double Minute() const;

  engine::Engine& engine_;
  AutopilotRecord record_;
  std::deque<Step> steps_;
  Goal goal_ = Goal::None;
  std::string goalName_;
  bool pressed_ = false;
  engine::Vec2 pressAt_;
  engine::Vec2 dragTo_;  // where the pointer was last moved to while pressed
  bool dragged_ = false;
  // The next press goes lower on the screen: the last one met an island's button.
  bool pressLow_ = false;
  std::string lastMissedPress_;
  // Where the boat was when the current stretch of steering last made way.
  engine::Vec3 wayFrom_;
  int wayFrame_ = -1;
  bool stallCounted_ = false;
  bool steeredThisFrame_ = false;
  // The tip counter at the start and the part of it taps caused.
  uint64_t tipsAtStart_ = 0;
  uint64_t tipsSeen_ = 0;
  int tipsByTaps_ = 0;
  bool inWindow_ = false;
  int frame_ = 0;
  // Stuck detection: where the boat was when steering started to make no way.
  engine::Vec3 lastPos_;
  int stillFrames_ = 0;
  int dodgeFrames_ = 0;
  float dodgeSign_ = 1;
  int fishTarget_ = -1;
  // Levels seen last frame by "kind name", to notice purchases.
  std::map<std::string, int> levels_;
  int lastGrade_ = 0;
  std::map<std::string, bool> fencesOpen_;
  std::map<std::string, bool> servicesMet_;
  double waitStart_ = 0;
  bool waiting_ = false;
  // The frame before which an island is not visited again, by its button's path.
  std::map<std::string, int> islandCooldown_;
  int inRangeFrames_ = 0;  // in the range of the island sailed to, its button not yet tapped
  int giftCooldown_ = 0;
  bool exchangeTried_ = false;
};
