/*
 * Runs a fish as a timed state machine on top of a rigidbody. Init binds the components, SetData
 * gives the fish a slot and makes it appear, and FixedUpdate then steers it, changing state when
 * curTime reaches changeStateTime. Catchers call InCatch repeatedly to drain curHP and OutCatch
 * when they let go. At zero the fish enters BeCatched, which stops steering and ignores further
 * draining until SetData assigns a new slot.
 */
#include "world/fish_proxy.h"

#include "core/settings_mgr.h"
#include "core/sound_mgr.h"
#include "core/tool_mgr.h"
#include "model/fish_mgr.h"
#include "platform/animation/animator.h"
#include "platform/loop/time.h"
#include "platform/math/smooth_damp.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/render/world_text.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_object.h"
#include "tables/ref_fish.h"
#include "world/camera_mgr.h"
#include "world/fish_area_proxy.h"
#include "world/trailer_view.h"

std::string_view FishStateName(FishState state) {
  switch (state) {
    case FishState::Idle:
      return "Idle";
    case FishState::SwimSlow:
      return "SwimSlow";
    case FishState::Avoid:
      return "Avoid";
    case FishState::Hurt:
      return "Hurt";
    case FishState::Escape:
      return "Escape";
    case FishState::BeCatched:
      return "BeCatched";
  }
  return "";
}

namespace {

engine::Node* ModelNode(engine::Node& self) {
  return self.ChildCount() > 0 ? self.GetChild(0) : nullptr;
}

}  // namespace

const RefFish* FishProxy::Ref() const {
  return info && info->areaInfo ? info->areaInfo->refFish : nullptr;
}

void FishProxy::Init(FishAreaProxy* _area) {
  area = _area;
  m_rig = GetComponent<engine::Rigidbody>();
  // Undoes what InCatch did to the body and collider, since a pooled object may have been caught
  // before.
  if (m_rig) m_rig->SetKinematic(false);
  m_collider = GetComponent<engine::Collider>();
  if (m_collider) m_collider->SetEnabled(true);
  m_anim = nullptr;
  if (engine::Node* model = ModelNode(Transform()); model && model->ChildCount() > 0)
    m_anim = model->GetChild(0)->Object().GetComponent<engine::Animator>();
  if (m_anim) m_anim->Rebind();
  infoView = std::make_unique<FishInfoView>(Transform().Find("FishCanvas"));
  outlinable = GetComponent<engine::Outlinable>();
  SetOutline(false);
  curAngle = static_cast<float>(engine::Random::Range(0, 360));
  Transform().SetEulerAngles({0, curAngle, 0});
  if (m_rig) m_rig->SetRotation(Transform().Rotation());
  changeStateTime = engine::Random::Range(minChangeTime, maxChangeTime);
  // A new proxy starts in Idle, so this call moves it straight to SwimSlow with a random heading.
  ChangeState();
}

void FishProxy::SetOutline(bool on) {
  if (outlinable) outlinable->SetEnabled(on);
}

void FishProxy::SetData(FishInfo* _info) {
  // A fish that already holds a slot keeps it, so an area refresh neither refills the hit points
  // of a fish being drained nor replays its growth.
  if (info) return;
  info = _info;
  const RefFish* row = Ref();
  curHP = maxHP = row ? static_cast<float>(row->HP) : 0.0f;
  if (infoView) infoView->SetData(info);
  state = FishState::SwimSlow;
  inPlayerCatch = inAICatch = false;
  Transform().SetLocalScale({0, 0, 0});
  // The previous growth tween must stop first, or two tweens would write the same scale.
  scaleTween_.Kill();
  scaleTween_ = engine::Tween::Scale(Transform(), engine::Vec3::One(), 0.25f);
  scaleTween_.SetLink(GameObject());
  GameObject().SetActive(true);
}

void FishProxy::ClearData() {
  // Clearing info is what lets the next SetData take effect.
  info = nullptr;
  GameObject().SetActive(false);
}

void FishProxy::ChangeState() {
  switch (state) {
    case FishState::Idle:
      state = FishState::SwimSlow;
      targetAngle = static_cast<float>(engine::Random::Range(0, 360));
      break;
    case FishState::Hurt:
      state = FishState::Escape;
      targetAngle = static_cast<float>(engine::Random::Range(0, 360));
      break;
    case FishState::SwimSlow:
    case FishState::Avoid:
    case FishState::Escape:
      state = engine::Random::Range(0, 2) == 1 ? FishState::Idle : FishState::SwimSlow;
      targetAngle = static_cast<float>(engine::Random::Range(0, 360));
      break;
    case FishState::BeCatched:
      break;
  }
  // Drops the speed of the old state; a swimming state sets its own velocity again in the same
  // FixedUpdate.
  if (m_rig) m_rig->SetVelocity({0, 0, 0});
}

void FishProxy::EnterAvoid(float angle) {
  targetAngle = angle;
  state = FishState::Avoid;
  // Restarting the timer gives the turn its full avoidTime, 2 s by default, before ChangeState
  // picks another state.
  curTime = 0;
  changeStateTime = avoidTime;
}

void FishProxy::FixedUpdate() {
  bool view = CameraMgr::Instance().CheckInView(Transform().Position());
  // The model is switched only when visibility changes. This comes before the BeCatched return, so
  // a caught fish is still hidden and shown with the camera view.
  if (view != inShow) {
    inShow = view;
    if (engine::Node* model = ModelNode(Transform())) model->Object().SetActive(inShow);
  }
  if (state == FishState::BeCatched) return;
  if (!inShow) {
    // A hidden fish runs nothing, so it must not keep the way it had (or a bump from a bot gave
    // it): it would glide on across the sea, out of its area, until the camera came back.
    if (m_rig && m_rig->Velocity().SqrLength() > 0) m_rig->SetVelocity({0, 0, 0});
    return;
  }
  float dt = engine::Time::FixedDeltaTime();
  curTime += dt;
  if (curTime >= changeStateTime) {
    curTime = 0;
    changeStateTime = engine::Random::Range(minChangeTime, maxChangeTime);
    ChangeState();
  }
  switch (state) {
    case FishState::SwimSlow:
    case FishState::Avoid:
    case FishState::Escape: {
      curAngle = engine::SmoothDampAngle(curAngle, targetAngle, velocityAngle, smoothAngle, dt);
      engine::Quat q = engine::Quat::Euler({0, curAngle, 0});
      float m = state == FishState::Escape ? 2.0f : 1.0f;
      if (m_rig) {
        m_rig->MoveRotation(q);
        // The step length is a factor of the speed: with a 0.02 s step and speed 150 the fish
        // swims at 3 units per second, or 6 while escaping. Changing the fixed step therefore
        // changes how fast fish swim.
        m_rig->SetVelocity(q * engine::Vec3::Forward() * (dt * speed * m));
      } else {
        Transform().SetRotation(q);
      }
      break;
    }
    case FishState::Idle:
      if (m_rig) m_rig->SetVelocity({0, 0, 0});
      break;
    case FishState::Hurt:
      // Hurt skips steering and checks, but its timer has already advanced above, so it still ends
      // in Escape.
      return;
    case FishState::BeCatched:
      return;
  }
  if (state == FishState::SwimSlow && area) {
    engine::Vec3 home = area->Transform().Position();
    engine::Vec3 self = Transform().Position();
    // Two units of slack beyond the radius: with radius 1 the fish turns home past 3 units. Avoid
    // is left out of this test, otherwise each step outside would restart its timer.
    if (engine::Distance(self, home) > area->radius + 2)
      EnterAvoid(TrailerView::HeadingOf(home - self));
  }
  curCheckTime += dt;
  // Rays are cast once per maxCheckTime rather than every physics step.
  if (curCheckTime >= maxCheckTime) {
    curCheckTime = 0;
    CheckRay();
  }
}

void FishProxy::CheckRay() {
  // A turn under way is left to finish; a new hit would reverse the heading again and restart the
  // timer.
  if (state == FishState::Avoid) return;
  static const engine::LayerMask mask = engine::Layers::GetMask({"Boat", "Wall"});
  engine::Vec3 p = Transform().Position();
  // Rays start at height 0 whatever the fish's depth, so a fish at -1 still detects obstacles at
  // the surface.
  engine::Vec3 origin{p.x, 0, p.z};
  engine::Vec3 forward = Transform().Forward();
  for (float a : rayDirList) {
    engine::Vec3 dir = ToolMgr::GetRotPos(forward, {}, a, true);
    // Hits on several rays are harmless: each sets the same heading, straight back from the
    // current forward.
    if (engine::Physics::Raycast(origin, dir, 2.0f, mask))
      EnterAvoid(TrailerView::HeadingOf(forward * -1.0f));
  }
}

void FishProxy::InCatch(float _speed, const std::function<void(FishProxy*)>& _action,
                        bool isPlayer) {
  if (state == FishState::BeCatched) return;
  SetOutline(isPlayer);
  inPlayerCatch = isPlayer;
  float dt = engine::Time::DeltaTime();
  // Clamping keeps the bar within 0 to 1. With maxHP 0 the result is 0 at once, so the first call
  // catches the fish.
  curHP = std::clamp(curHP - dt * _speed, 0.0f, maxHP);
  if (isPlayer && infoView) {
    infoView->Show(true);
    // Passes the share of hit points left, so the bar runs down: 30 of 40 shows 75%.
    infoView->SetProgress(maxHP > 0 ? curHP / maxHP : 0.0f);
  }
  if (curHP > 0) return;
  curTime = 0;
  // Set before the callback, so an InCatch call made from inside it returns at once.
  state = FishState::BeCatched;
  // A kinematic body without a collider no longer reacts to physics, leaving the caught fish free
  // to be moved by its transform.
  if (m_rig) m_rig->SetKinematic(true);
  if (m_collider) m_collider->SetEnabled(false);
  // The callback runs while info is still set and the fish is still in its area's list. It must
  // not destroy the fish, whose members are used below.
  if (_action) _action(this);
  if (info) info->BeCatch();
  if (m_anim) m_anim->SetBool("Fast", true);
  if (area) area->FishBeCatch(this);
  if (isPlayer) {
    SoundMgr::Instance().PlaySound("paopao");
    SettingsMgr::Instance().Vibrate();
  }
}

void FishProxy::OutCatch() {
  SetOutline(false);
  inPlayerCatch = false;
  // Partial draining is not kept: letting go restores full hit points.
  curHP = maxHP;
  if (infoView) infoView->Show(false);
}
