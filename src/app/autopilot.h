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
}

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
  void Release();
  void Queue(std::vector<std::string> taps, int gap = 20);
  void Tap(const std::string& path);
  void Say(const std::string& why);
  double Minute() const;

  engine::Engine& engine_;
  AutopilotRecord record_;
  std::deque<Step> steps_;
  Goal goal_ = Goal::None;
  std::string goalName_;
  bool pressed_ = false;
  engine::Vec2 pressAt_;
  int jiggle_ = 0;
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
