/*
 * Runs a state machine over a loaded controller and writes the current clip onto the scene nodes.
 * Loading binds each track to a node and records that node's pose; every Update then checks
 * transitions, advances the state time and writes poses relative to the recorded one. Parameters
 * set from outside only change values_, and the next Advance acts on them. Methods that may run
 * before a load call EnsureLoaded first, and state_ stays -1 while no controller is loaded.
 */
#include "platform/animation/animator.h"

#include <set>

#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/scene/scene.h"
#include "platform/templates/component_registry.h"

namespace engine {
namespace {
// Frame times rarely add up exactly to a clip's length; without this slack an end transition could
// come one frame late.
constexpr double kTimeSlack = 1e-6;
}

void Animator::Awake() {
  EnsureLoaded();
}

// By default a re-enabled animator starts over in the initial state with default parameters; the
// nodes themselves move only at the next Advance.
void Animator::OnEnable() {
  EnsureLoaded();
  if (!keepStateOnDisable) ResetStateMachine();
}

void Animator::Update() {
  EnsureLoaded();
  Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Reloads even when the path is unchanged, and the pose the nodes have at that moment becomes the
// new bound pose.
bool Animator::SetController(const std::string& resourcePath) {
  controller = resourcePath;
  attempted_.clear();
  attempted_.push_back('\0');  // a path no field holds: forces the load
  EnsureLoaded();
  return HasController();
}

void Animator::EnsureLoaded() {
  if (controller == attempted_) return;
  // Recorded before loading, so a controller that fails to load is reported once instead of being
  // tried again every frame.
  attempted_ = controller;
  controller_.reset();
  bindings_.clear();
  trackBindings_.clear();
  state_ = -1;
  if (controller.empty()) return;
  ControllerResult r = AnimatorControllerLibrary::Load(controller);
  if (!r.value) {
    Log::Error("Animator on '" + GameObject().Name() + "': " + r.error);
    return;
  }
  controller_ = r.value;
  Bind();
  ResetStateMachine();
}

// Fills trackBindings_ with one list per clip and one entry per track, in the controller's order,
// since WritePose looks both up by index. Tracks on the same path share one binding, so its pose
// is recorded once.
void Animator::Bind() {
  std::set<std::string> missing;
  for (const AnimationClip& clip : controller_->clips) {
    std::vector<int>& targets = trackBindings_.emplace_back();
    for (const AnimationTrack& track : clip.tracks) {
      int index = -1;
      for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].path == track.path) index = static_cast<int>(i);
      if (index < 0) {
        Node* node = track.path.empty() ? &Transform() : Transform().Find(track.path);
        if (!node) {
          if (missing.insert(track.path).second)
            Log::Warning("Animator on '" + GameObject().Name() + "': " + controller_->file +
                         " animates '" + track.path + "', which is not there");
          // The placeholder keeps the later entries lined up with their tracks.
          targets.push_back(-1);
          continue;
        }
        Binding b;
        b.path = track.path;
        b.object = node->Object().Handle();
        b.position = node->LocalPosition();
        b.rotation = node->LocalRotation();
        b.scale = node->LocalScale();
        bindings_.push_back(std::move(b));
        index = static_cast<int>(bindings_.size()) - 1;
      }
      Binding& b = bindings_[index];
      // The flags gather what any clip animates on this node; properties no track touches are
      // never written and stay free for other code.
      b.animatesPosition |= track.property == TrackProperty::Position;
      b.animatesRotation |= track.property == TrackProperty::Rotation;
      b.animatesScale |= track.property == TrackProperty::Scale;
      targets.push_back(index);
    }
  }
  scratch_.resize(bindings_.size());
}

void Animator::ResetStateMachine() {
  if (!controller_) return;
  values_.assign(controller_->parameters.size(), false);
  // Triggers start unset whatever their default says; only bools take it.
  for (size_t i = 0; i < values_.size(); ++i)
    values_[i] = !controller_->parameters[i].isTrigger && controller_->parameters[i].defaultValue;
  EnterState(controller_->initialState, 0);
}

// Unlike ResetStateMachine alone, this also puts the nodes back at once.
void Animator::Rebind() {
  EnsureLoaded();
  if (!controller_) return;
  ResetStateMachine();
  WriteBindPose();
}

void Animator::EnterState(int state, double time) {
  state_ = state;
  stateTime_ = time;
  // Lets a clipless state write the bound pose once after it is entered.
  restWritten_ = false;
}

// Transitions that need no clip end go first, so the time step already counts for the new state at
// its own speed. End transitions follow once the time has moved.
void Animator::Advance(float dt) {
  if (!controller_ || state_ < 0) return;
  TryTransitions(false);
  stateTime_ += static_cast<double>(dt) * controller_->states[state_].speed;
  // Clipless states end at once: a chain of them may be walked in one step, but never a loop.
  for (size_t guard = 0; guard <= controller_->states.size(); ++guard)
    if (!TryTransitions(true)) break;
  if (controller_->states[state_].clip >= 0) {
    WritePose();
  } else if (!restWritten_) {
    // Written once per entry rather than every frame, so other code can move the nodes while the
    // state has no clip.
    WriteBindPose();
    restWritten_ = true;
  }
}

// A negative trigger or boolParam means the transition does not ask for one, and all the
// conditions it does set must hold together.
bool Animator::Conditions(const AnimatorTransition& t, bool endPhase) const {
  if (t.atEnd != endPhase) return false;
  if (t.trigger >= 0 && !values_[t.trigger]) return false;
  if (t.boolParam >= 0 && values_[t.boolParam] != t.boolValue) return false;
  if (t.atEnd) {
    int clip = controller_->states[state_].clip;
    double length = clip >= 0 ? controller_->clips[clip].length : 0.0;
    // stateTime_ is not wrapped for looping clips, so once the first pass is over this test keeps
    // passing and an end transition can still wait for its trigger.
    if (stateTime_ + kTimeSlack < length) return false;
  }
  return true;
}

// Takes at most one transition, the first that matches, with the any-state list ahead of the
// state's own.
bool Animator::TryTransitions(bool endPhase) {
  auto fire = [&](const AnimatorTransition& t) {
    double carry = 0;
    if (t.atEnd) {
      int clip = controller_->states[state_].clip;
      // Time past the end carries over: a 1 second clip at 0.9 that advances by 0.25 starts the
      // next state at 0.15. It is computed before EnterState replaces state_.
      carry = stateTime_ - (clip >= 0 ? controller_->clips[clip].length : 0.0);
      // The slack can let the end pass slightly early, which would give a tiny negative start
      // time.
      if (carry < 0) carry = 0;
    }
    Consume(t);
    EnterState(t.target, carry);
    return true;
  };
  for (const AnimatorTransition& t : controller_->anyState) {
    // A bool that stays true would otherwise restart its state every frame.
    if (t.target == state_ && t.trigger < 0) continue;
    if (Conditions(t, endPhase)) return fire(t);
  }
  for (const AnimatorTransition& t : controller_->states[state_].transitions)
    if (Conditions(t, endPhase)) return fire(t);
  return false;
}

void Animator::Consume(const AnimatorTransition& t) {
  if (t.trigger >= 0) values_[t.trigger] = false;
}

// Nodes are held by handle and looked up on each write, so a binding whose object no longer
// resolves is skipped.
Node* Animator::Resolve(const Binding& b) const {
  SceneObject* o = GameObject().GetScene().Resolve(b.object);
  return o ? &o->Transform() : nullptr;
}

// Collects the tracks' changes per node first and then applies them to the bound pose, not to the
// current one, so nothing drifts from frame to frame and several tracks can share a node.
void Animator::WritePose() {
  int clipIndex = controller_->states[state_].clip;
  const AnimationClip& clip = controller_->clips[clipIndex];
  const std::vector<int>& targets = trackBindings_[clipIndex];
  for (PoseChange& p : scratch_) p = {};
  float t = clip.LocalTime(stateTime_);
  for (size_t k = 0; k < clip.tracks.size(); ++k) {
    if (targets[k] < 0) continue;
    const AnimationTrack& track = clip.tracks[k];
    PoseChange& p = scratch_[targets[k]];
    Vec3 v = track.Sample(t, clip.length);
    switch (track.property) {
      case TrackProperty::Position:
        p.offset += v;
        break;
      case TrackProperty::Rotation:
        // Quaternion products depend on order, so several rotation tracks on one node combine in
        // the order the clip lists them.
        p.rotation = p.rotation * Quat::Euler(v);
        break;
      case TrackProperty::Scale:
        p.scale = engine::Scale(p.scale, v);
        break;
    }
  }
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    Node* node = Resolve(b);
    if (!node) continue;
    if (b.animatesPosition) node->SetLocalPosition(b.position + scratch_[i].offset);
    if (b.animatesRotation) node->SetLocalRotation(b.rotation * scratch_[i].rotation);
    // A bound scale of 2 with a track factor of 1.5 gives 3.
    if (b.animatesScale) node->SetLocalScale(engine::Scale(b.scale, scratch_[i].scale));
  }
}

void Animator::WriteBindPose() {
  for (const Binding& b : bindings_) {
    Node* node = Resolve(b);
    if (!node) continue;
    if (b.animatesPosition) node->SetLocalPosition(b.position);
    if (b.animatesRotation) node->SetLocalRotation(b.rotation);
    if (b.animatesScale) node->SetLocalScale(b.scale);
  }
}

// Finds a parameter by name and requires its kind to match, so SetBool on a trigger warns and gets
// -1, which the callers treat as nothing to do.
int Animator::Parameter(std::string_view name, bool trigger, const char* action) const {
  // An animator without a controller has already said why; every call would repeat it.
  if (!controller_) return -1;
  int index = controller_->FindParameter(name);
  if (index < 0 || controller_->parameters[index].isTrigger != trigger) {
    Log::Warning("Animator on '" + GameObject().Name() + "': " + action + ": no " +
                 (trigger ? "trigger" : "bool") + " parameter '" + std::string(name) + "' in " +
                 controller_->file);
    return -1;
  }
  return index;
}

// The trigger stays set across frames until a transition that asks for it fires, ResetTrigger
// clears it or the state machine is reset.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, true, "SetTrigger"); i >= 0) values_[i] = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, true, "ResetTrigger"); i >= 0) values_[i] = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  int i = Parameter(name, true, "IsTriggerSet");
  return i >= 0 && values_[i];
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, false, "SetBool"); i >= 0) values_[i] = value;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, false, "GetBool");
  return i >= 0 && values_[i];
}

std::string Animator::CurrentStateName() const {
  return controller_ && state_ >= 0 ? controller_->states[state_].name : std::string();
}

bool Animator::IsInState(std::string_view name) const {
  return controller_ && state_ >= 0 && controller_->states[state_].name == name;
}

std::vector<AnimatorClipInfo> Animator::Clips() const {
  std::vector<AnimatorClipInfo> out;
  if (controller_)
    for (const AnimationClip& c : controller_->clips) out.push_back({c.name, c.length});
  return out;
}

// An empty name adds up all clips, and clips sharing a name are summed. State speed is not
// counted, and an unknown name gives 0.
float Animator::GetClipTime(std::string_view clipName) const {
  float total = 0;
  if (controller_)
    for (const AnimationClip& c : controller_->clips)
      if (clipName.empty() || c.name == clipName) total += c.length;
  return total;
}

// A controller path written through the registered field is picked up by EnsureLoaded at the next
// Awake, OnEnable or Update.
void RegisterAnimationComponents() {
  ComponentRegistry::Instance()
      .Register<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

}  // namespace engine
