/*
 * Moves items along an arc that is rebuilt each frame from a fixed start to the target's current
 * position. AddFollow hands the flight to the first idle proxy or appends one; Update advances
 * them all, and a proxy becomes idle again just before its arrival callback runs. The counting
 * methods look only at flights in use.
 */
#include "world/follow_bezier_ctrl.h"

#include "core/my_bezier.h"
#include "platform/engine/engine.h"
#include "platform/loop/time.h"
#include "platform/scene/scene.h"

namespace {

// Gives null when no engine is running or the object no longer exists, so a flight can outlive its
// item or target.
engine::Node* Resolve(engine::ObjectHandle h) {
  if (!engine::Engine::HasCurrent()) return nullptr;
  engine::SceneObject* o = engine::Engine::Current().GetScene().Resolve(h);
  return o ? &o->Transform() : nullptr;
}

// The top of a flight's arc: halfway along, lifted by the flight's height.
engine::Vec3 ArcTop(engine::Vec3 from, engine::Vec3 end, float height) {
  // From (0,0,0) to (10,0,0) with height 3, the direction is (1,0,0) and half is 5, giving
  // (5,3,0).
  engine::Vec3 d = (end - from).Normalized();
  float half = engine::Distance(end, from) / 2;
  return from + d * half + engine::Vec3{0, height, 0};
}

}  // namespace

void FollowBezierProxy::SetData(engine::Node* _item, engine::Node* _target, float _height,
                                float _time, std::function<void()> _action) {
  // Handles are stored instead of pointers because either object may vanish during the flight.
  item = _item ? _item->Object().Handle() : engine::ObjectHandle{};
  target = _target ? _target->Object().Handle() : engine::ObjectHandle{};
  height = _height;
  action = std::move(_action);
  flyTime = _time;
  firstPos = _item ? _item->Position() : engine::Vec3{};
  curTime = 0;
  // A flight of no time never runs, and its callback never comes.
  inUse = flyTime > 0;
}

std::vector<engine::Vec3> FollowBezierProxy::GetPath(engine::Vec3 end) const {
  return MyBezier::GetTrackPoint({firstPos, ArcTop(firstPos, end, height), end});
}

const std::vector<engine::Vec3>& FollowBezierProxy::PathTo(engine::Vec3 end) {
  track_.assign({firstPos, ArcTop(firstPos, end, height), end});
  MyBezier::GetTrackPoint(track_, control_, path_);
  return path_;
}

void FollowBezierProxy::m_Update(float dt) {
  if (!inUse) return;
  curTime += dt;
  engine::Node* it = Resolve(item);
  engine::Node* to = Resolve(target);
  // If either end is gone the item stops moving, but time runs on and the callback still comes at
  // flyTime.
  if (it && to) it->SetPosition(MyBezier::Interp(PathTo(to->Position()), curTime / flyTime));
  if (curTime >= flyTime) {
    inUse = false;
    curTime = 0;
    // The callback is moved out and the proxy freed before the call, because the callback may
    // start a flight that reuses this proxy. Clearing action afterwards would wipe the new
    // flight's callback.
    std::function<void()> done = std::move(action);
    action = nullptr;
    if (done) done();
  }
}

void FollowBezierCtrl::AddFollow(engine::Node* item, engine::Node* target, float height, float time,
                                 std::function<void()> action) {
  FollowBezierProxy* proxy = nullptr;
  for (auto& p : list)
    if (!p->inUse) {
      proxy = p.get();
      break;
    }
  if (!proxy) {
    // Held by pointer, so growing the list during a callback does not move the proxy whose
    // m_Update is running.
    list.push_back(std::make_unique<FollowBezierProxy>());
    proxy = list.back().get();
  }
  proxy->SetData(item, target, height, time, std::move(action));
}

void FollowBezierCtrl::Update() {
  float dt = engine::Time::DeltaTime();
  // By index: an arrival may start a new flight, which can append to the list.
  for (size_t i = 0; i < list.size(); ++i) list[i]->m_Update(dt);
}

int FollowBezierCtrl::InUseCount() const {
  int n = 0;
  for (const auto& p : list) n += p->inUse ? 1 : 0;
  return n;
}

int FollowBezierCtrl::InFlightTo(const engine::Node* target) const {
  if (!target) return 0;
  // Compares handles, the form in which flights keep their target.
  engine::ObjectHandle h = target->Object().Handle();
  int n = 0;
  for (const auto& p : list) n += p->inUse && p->target == h ? 1 : 0;
  return n;
}
