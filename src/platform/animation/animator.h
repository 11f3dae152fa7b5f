#pragma once
// Plays an animator controller on a node and the nodes below it. The state machine advances in
// the component's frame update with the scaled frame time (or unscaled, when set). Disabling the
// component freezes the pose; enabling it again starts over from the initial state with the
// parameters at their defaults, unless keepStateOnDisable is set. A controller that fails to
// load is logged with its file and JSON path, and the animator stays idle.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace engine {

struct AnimatorClipInfo {
  std::string name;
  float length = 0;
};

class Animator : public Component {
 public:
  // Fields a template may set.
  std::string controller;  // resource path, "anim/fobedUnlock"
  bool unscaledTime = false;
  bool keepStateOnDisable = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Loads and binds a controller now; false (and logged) when it does not load.
  bool SetController(const std::string& resourcePath);
  const AnimatorController* Controller() const { return controller_.get(); }
  bool HasController() const { return controller_ != nullptr; }

  // Back to the initial state, the parameters' defaults and the pose the nodes had when bound.
  void Rebind();
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;

  // Empty while no controller is loaded.
  std::string CurrentStateName() const;
  bool IsInState(std::string_view name) const;
  // Seconds of clip time spent in the current state.
  float StateTime() const { return static_cast<float>(stateTime_); }

  std::vector<AnimatorClipInfo> Clips() const;
  // Summed length of every clip named so, of all clips when the name is empty; 0 when none.
  float GetClipTime(std::string_view clipName) const;

  // One step of the state machine and the pose; Update calls it with the frame time.
  void Advance(float dt);

 private:
  struct PoseChange {
    Vec3 offset;
    Quat rotation;
    Vec3 scale = Vec3::One();
  };
  struct Binding {
    std::string path;
    ObjectHandle object;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    // Which properties some clip of the controller drives; the others are left alone.
    bool animatesPosition = false;
    bool animatesRotation = false;
    bool animatesScale = false;
  };
  void EnsureLoaded();
  void Bind();
  void ResetStateMachine();
  void EnterState(int state, double time);
  bool Conditions(const AnimatorTransition& t, bool endPhase) const;
  bool TryTransitions(bool endPhase);
  void Consume(const AnimatorTransition& t);
  void WritePose();
  void WriteBindPose();
  Node* Resolve(const Binding& b) const;
  int Parameter(std::string_view name, bool trigger, const char* action) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::string attempted_;  // the controller path last tried, so a bad one is logged once
  std::vector<Binding> bindings_;
  std::vector<std::vector<int>> trackBindings_;  // [clip][track] -> binding, -1 when missing
  std::vector<PoseChange> scratch_;
  std::vector<bool> values_;  // per parameter: the bool's value, or whether the trigger is set
  int state_ = -1;
  double stateTime_ = 0;
  bool restWritten_ = false;
};

void RegisterAnimationComponents();

}  // namespace engine
