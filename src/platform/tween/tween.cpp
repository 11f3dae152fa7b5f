/*
 * Builds tweens from getter and setter pairs and forwards handle calls to the current engine's
 * TweenSystem. The creators wrap their pair in a ValueDriver and pass it with a Link through Make,
 * which installs the system on first use. A TweenHandle holds just an id, so its operations look
 * the system up again and do nothing, or return false or 0, when there is none. The lambdas for
 * nodes and alpha targets capture raw pointers, so the link has to name something that dies with
 * the object; the system checks it before it calls the driver.
 */
#include "platform/tween/tween.h"

#include <memory>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/alpha_target.h"
#include "platform/tween/tween_system.h"

namespace engine {
namespace {

Vec3 Mix(Vec3 a, Vec3 b, float t) {
  return Lerp(a, b, t);
}
// Not clamped: from 2 to 10, a t of 0.25 gives 4 and an overshooting 1.1 gives 10.8.
float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}
Quat Mix(Quat a, Quat b, float t) {
  return Slerp(a, b, t);
}

// Begin has to run before Apply, since from_ holds a default value until then. The Mix overload is
// picked by T, so a new value type needs its own.
template <class T>
class ValueDriver : public TweenSystem::Driver {
 public:
  ValueDriver(std::function<T()> get, std::function<void(T)> set, T to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void Begin() override { from_ = get_(); }
  void Apply(float eased) override { set_(Mix(from_, to_, eased)); }
  // Writes the stored target rather than Mix at 1, where a + (b - a) can round to something
  // slightly off b.
  void End() override { set_(to_); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T from_{};
  T to_;
};

// For creators only: it installs the system when absent and logs when no engine runs. Handle calls
// use TweenSystem::Current, which does neither.
TweenSystem* System() {
  if (!Engine::HasCurrent()) {
    Log::Error("Tween: no engine is running");
    return nullptr;
  }
  return &InstallTweenSystem(Engine::Current());
}

// Without an engine the result is a null handle, so settings chained onto it do nothing and the
// completion never runs.
template <class T>
TweenHandle Make(std::function<T()> get, std::function<void(T)> set, T to, float duration,
                 TweenSystem::Link link) {
  TweenSystem* s = System();
  if (!s) return {};
  return s->Start(std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), to), duration,
                  std::move(link));
}

// Unlike the Node pointer held by the lambdas, the handle can still be checked after the object is
// destroyed.
TweenSystem::Link LinkTo(Node& node) {
  TweenSystem::Link link;
  link.object = node.Object().Handle();
  return link;
}

// One axis of a position, the others left to whatever else moves them meanwhile.
TweenHandle MoveAxis(Node& node, int axis, float value, float duration, bool local) {
  Node* n = &node;
  auto get = [n, axis, local] {
    Vec3 p = local ? n->LocalPosition() : n->Position();
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
  };
  // Reads the whole position again on each write and replaces just the chosen axis. If the node
  // started at (1, 2, 3) and another tween has since moved y to 7, writing x = 5 gives (5, 7, 3),
  // so MoveX and MoveY can run together.
  auto set = [n, axis, local](float v) {
    Vec3 p = local ? n->LocalPosition() : n->Position();
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
    local ? n->SetLocalPosition(p) : n->SetPosition(p);
  };
  return Make<float>(get, set, value, duration, LinkTo(node));
}

}  // namespace

// Handle

bool TweenHandle::IsRunning() const {
  TweenSystem* s = TweenSystem::Current();
  return s && s->IsRunning(id_);
}
// Also false for a tween without a delay until its first Advance, because that is where it gets
// started.
bool TweenHandle::IsPlaying() const {
  TweenSystem* s = TweenSystem::Current();
  return s && s->IsPlaying(id_);
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenSystem* s = TweenSystem::Current()) s->SetEase(id_, ease);
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenSystem* s = TweenSystem::Current()) s->SetDelay(id_, seconds);
  return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
  if (TweenSystem* s = TweenSystem::Current()) s->SetUnscaled(id_, unscaledTime);
  return *this;
}
// Replaces an action set earlier. If the tween is already gone, the action is dropped without
// being run.
TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
  if (TweenSystem* s = TweenSystem::Current()) s->SetOnComplete(id_, std::move(action));
  return *this;
}
// Adds to the links made at creation; losing one of them is enough to end the tween.
TweenHandle& TweenHandle::SetLink(const SceneObject& object) {
  if (TweenSystem* s = TweenSystem::Current()) s->AddObjectLink(id_, object.Handle());
  return *this;
}
TweenHandle& TweenHandle::SetLink(const Component& component) {
  if (TweenSystem* s = TweenSystem::Current()) s->AddComponentLink(id_, component.Id());
  return *this;
}
void TweenHandle::Kill(bool complete) {
  if (TweenSystem* s = TweenSystem::Current()) s->Kill(id_, complete);
}
// A result of 0 means either a zero-length tween or one that is gone.
float TweenHandle::Duration() const {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->Duration(id_) : 0.0f;
}
float TweenHandle::Elapsed() const {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->Elapsed(id_) : 0.0f;
}

// Creators

TweenHandle Tween::Move(Node& node, Vec3 worldTarget, float duration) {
  Node* n = &node;
  return Make<Vec3>([n] { return n->Position(); }, [n](Vec3 p) { n->SetPosition(p); }, worldTarget,
                    duration, LinkTo(node));
}
TweenHandle Tween::LocalMove(Node& node, Vec3 localTarget, float duration) {
  Node* n = &node;
  return Make<Vec3>([n] { return n->LocalPosition(); }, [n](Vec3 p) { n->SetLocalPosition(p); },
                    localTarget, duration, LinkTo(node));
}
TweenHandle Tween::MoveX(Node& node, float x, float duration) {
  return MoveAxis(node, 0, x, duration, false);
}
TweenHandle Tween::MoveY(Node& node, float y, float duration) {
  return MoveAxis(node, 1, y, duration, false);
}
TweenHandle Tween::MoveZ(Node& node, float z, float duration) {
  return MoveAxis(node, 2, z, duration, false);
}
TweenHandle Tween::LocalMoveX(Node& node, float x, float duration) {
  return MoveAxis(node, 0, x, duration, true);
}
TweenHandle Tween::LocalMoveY(Node& node, float y, float duration) {
  return MoveAxis(node, 1, y, duration, true);
}
TweenHandle Tween::LocalMoveZ(Node& node, float z, float duration) {
  return MoveAxis(node, 2, z, duration, true);
}
TweenHandle Tween::Scale(Node& node, Vec3 localScale, float duration) {
  Node* n = &node;
  return Make<Vec3>([n] { return n->LocalScale(); }, [n](Vec3 s) { n->SetLocalScale(s); },
                    localScale, duration, LinkTo(node));
}
TweenHandle Tween::Scale(Node& node, float uniformScale, float duration) {
  return Scale(node, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}
TweenHandle Tween::Rotate(Node& node, Quat worldTarget, float duration) {
  Node* n = &node;
  return Make<Quat>([n] { return n->Rotation(); }, [n](Quat q) { n->SetRotation(q); }, worldTarget,
                    duration, LinkTo(node));
}
// The angles become a single orientation, so whole turns are lost: 370 degrees about one axis is
// the same target as 10.
TweenHandle Tween::Rotate(Node& node, Vec3 worldEulerDegrees, float duration) {
  return Rotate(node, Quat::Euler(worldEulerDegrees), duration);
}
TweenHandle Tween::LocalRotate(Node& node, Quat localTarget, float duration) {
  Node* n = &node;
  return Make<Quat>([n] { return n->LocalRotation(); }, [n](Quat q) { n->SetLocalRotation(q); },
                    localTarget, duration, LinkTo(node));
}
TweenHandle Tween::LocalRotate(Node& node, Vec3 localEulerDegrees, float duration) {
  return LocalRotate(node, Quat::Euler(localEulerDegrees), duration);
}

TweenHandle Tween::Fade(AlphaTarget& target, float alpha, float duration) {
  TweenSystem::Link link;
  link.token = target.LifeToken();
  // An empty weak_ptr also reports itself expired, so this flag is what separates having no token
  // from having a destroyed target.
  link.hasToken = true;
  // AlphaTarget is not a Component, so this casts across the object's base classes and yields null
  // for targets that are not components; those rely on the token alone.
  if (auto* c = dynamic_cast<Component*>(&target)) link.componentId = c->Id();
  AlphaTarget* t = &target;
  return Make<float>([t] { return t->Alpha(); }, [t](float a) { t->SetAlpha(a); }, alpha, duration,
                     std::move(link));
}

// The empty link gives the system nothing to check, so whatever get and set capture must outlive
// the tween unless SetLink ties it to an owner.
TweenHandle Tween::To(std::function<float()> get, std::function<void(float)> set, float target,
                      float duration) {
  return Make<float>(std::move(get), std::move(set), target, duration, {});
}
TweenHandle Tween::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 target,
                      float duration) {
  return Make<Vec3>(std::move(get), std::move(set), target, duration, {});
}

int Tween::Kill(const SceneObject& object, bool complete) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->KillLinkedTo(object.Handle(), complete) : 0;
}
int Tween::Kill(Node& node, bool complete) {
  return Kill(node.Object(), complete);
}
int Tween::KillAll(bool complete) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->KillAll(complete) : 0;
}
// Tweens still waiting for their delay are included.
int Tween::Count() {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->Count() : 0;
}

}  // namespace engine
