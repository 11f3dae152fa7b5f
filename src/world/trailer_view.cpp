/*
 * Keeps a trailer segment behind its target and manages the fish parented to it. SetTraget snaps
 * it into place, then OnUpdate moves it, using the rigid body if there is one and the transform
 * otherwise. Show scales it in or out, with inShow holding the wanted state. Init must come first,
 * as it finds the body and the fish pool and sets the zero scale from which the segment grows.
 */
#include "world/trailer_view.h"

#include <string>

#include "core/object_pool.h"
#include "core/tool_mgr.h"
#include "platform/engine/engine.h"
#include "platform/loop/time.h"
#include "platform/math/smooth_damp.h"
#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/scene/scene_object.h"
#include "world/fish_proxy.h"

float TrailerView::HeadingOf(engine::Vec3 direction) {
  return ToolMgr::SignedAngleBetween(engine::Vec3::Forward(), direction, engine::Vec3::Up());
}

void TrailerView::Init() {
  m_rig = GetComponent<engine::Rigidbody>();
  fishPool = Transform().Find("FishPool");
  Transform().SetLocalScale({0, 0, 0});
}

// Needs a target; callers check for null. With offset 3, a target at z = 10 facing forward gives z
// = 7.
engine::Vec3 TrailerView::FollowPoint() const {
  return target->Position() - target->Forward() * offset;
}

// Writes the transform and the body alike, so neither keeps an old pose.
void TrailerView::SetPos() {
  if (!target) return;
  Transform().SetPosition(FollowPoint());
  curAngle = HeadingOf(target->Forward());
  Transform().SetEulerAngles({0, curAngle, 0});
  if (m_rig) {
    m_rig->SetPosition(Transform().Position());
    m_rig->SetRotation(Transform().Rotation());
  }
}

void TrailerView::SetTraget(engine::Node* _target, float _offset) {
  target = _target;
  offset = _offset;
  SetPos();
}

void TrailerView::OnUpdate(bool rot) {
  if (!target) return;
  engine::Vec3 p = FollowPoint();
  if (m_rig)
    m_rig->MovePosition(p);
  else
    Transform().SetPosition(p);
  // The position is still followed when rot is false; just the heading is held.
  if (!rot) return;
  float goal = HeadingOf(target->Forward());
  // velocityAngle carries the turning speed from call to call, so it must persist between updates.
  curAngle = engine::SmoothDampAngle(curAngle, goal, velocityAngle, smoothAngle,
                                     engine::Time::DeltaTime());
  engine::Quat q = engine::Quat::Euler({0, curAngle, 0});
  if (m_rig)
    m_rig->MoveRotation(q);
  else
    Transform().SetRotation(q);
}

void TrailerView::Show(bool show) {
  if (show == inShow) return;
  inShow = show;
  engine::Vec3 goal = show ? engine::Vec3::One() : engine::Vec3::Zero();
  if (show) {
    // Placed before activation, so the segment does not appear where it was last hidden.
    SetPos();
    GameObject().SetActive(true);
  }
  tweener.Kill();
  engine::SceneObject* self = &GameObject();
  engine::ObjectHandle handle = self->Handle();
  tweener = engine::Tween::Scale(Transform(), goal, 0.25f);
  tweener.SetLink(*self).OnComplete([this, handle] {
    // The handle is resolved before any member is touched, in case the object is gone. Reading
    // inShow rather than the captured request respects a later change.
    if (engine::Engine::Current().GetScene().Resolve(handle)) GameObject().SetActive(inShow);
  });
}

void TrailerView::SetFish(engine::Node* fish) {
  if (!fish || !fishPool) return;
  fish->SetParent(fishPool, true);
  engine::Vec2 p = ToolMgr::GetCirclePoint(1);
  // Fish whose object name contains "Fish_11" sit one unit higher.
  float h = fish->Object().Name().find("Fish_11") != std::string::npos ? 1.0f : 0.0f;
  fish->SetLocalPosition({p.x, h, p.y});
  fish->SetLocalEulerAngles({0, static_cast<float>(engine::Random::Range(0, 360)), 0});
  fish->SetLocalScale({1, 1, 1});
}

// The fish is returned but not detached. The caller has to move it out, or the next call gives the
// same one. A hidden segment gives null.
engine::Node* TrailerView::RecycleLastFish() {
  if (!inShow || !fishPool || fishPool->ChildCount() == 0) return nullptr;
  return fishPool->GetChild(fishPool->ChildCount() - 1);
}

int TrailerView::FishCount() const {
  return fishPool ? fishPool->ChildCount() : 0;
}

void TrailerView::ClearFish() {
  if (fishPool) {
    int n = fishPool->ChildCount();
    // Takes the first child each time, as recycling is expected to shrink the list. The count
    // taken beforehand limits the passes, so the loop ends even if a child stays.
    for (int i = 0; i < n && fishPool->ChildCount() > 0; ++i) {
      engine::Node* child = fishPool->GetChild(0);
      if (FishProxy* proxy = child->Object().GetComponent<FishProxy>()) proxy->ClearData();
      ObjectPool::Instance().Recycle(&child->Object(), true);
    }
  }
  Show(false);
}
