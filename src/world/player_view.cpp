/*
 * Fishing is split between two rhythms. The fans' sweeps run CatchAction, which decides which fish
 * are on the catch list; OnUpdate, once a physics step, works on the listed fish, moves and turns
 * the boat, and fades the fans out when the list stays empty. A caught fish goes to CatchFish,
 * which books it at once and flies it to the boat, where the landing puts it on the trailer. Init
 * must find the fans and the boat data before InitMsg hooks up the sweeps.
 */
#include "world/player_view.h"

#include <algorithm>
#include <cmath>

#include "core/ac_num_mgr.h"
#include "core/object_pool.h"
#include "core/send.h"
#include "core/time_delay_ctrl.h"
#include "core/tool_mgr.h"
#include "model/boat_mgr.h"
#include "model/extra_mgr.h"
#include "model/fish_mgr.h"
#include "model/grade_mgr.h"
#include "model/map_mgr.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/loop/time.h"
#include "platform/math/smooth_damp.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/world_text.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_object.h"
#include "tables/ref_fish.h"
#include "ui/util.h"
#include "world/field_of_view.h"
#include "world/fish_proxy.h"
#include "world/follow_bezier_ctrl.h"
#include "world/fx_earn_proxy.h"
#include "world/home_island.h"
#include "world/map_ctrl.h"
#include "world/player_mgr.h"

namespace {

constexpr float kFlyTime = 0.5f;

template <class T>
T* ChildComponent(engine::SceneObject& go, const char* path) {
  engine::Node* n = go.Transform().Find(path);
  return n ? n->Object().GetComponent<T>() : nullptr;
}

bool Contains(const std::vector<engine::Node*>& list, engine::Node* n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

}  // namespace

void PlayerView::Init(BoatInfo* info) {
  boatInfo = info;
  engine::SceneObject& go = GameObject();
  m_anim = ChildComponent<engine::Animator>(go, "Boat_idle");
  m_rig = GetComponent<engine::Rigidbody>();
  rayPoint = Transform().Find("RayPoint");
  fishPool = Transform().Find("FishPool");
  m_fieldOfView = ChildComponent<FieldOfView>(go, "FieldOfView");
  m_boatRange = ChildComponent<FieldOfView>(go, "BoatRange");
  mrFOV = ChildComponent<engine::MeshRenderer>(go, "FieldOfView");
  if (mrFOV) {
    // A copy of its own, so that fading its alpha leaves other users of the material alone. Both
    // fans share the copy, so one tween fades both. Alpha 0 matches showFOV starting false.
    materialFOV = std::make_shared<engine::Material>(*mrFOV->SharedMaterial());
    materialFOV->color.a = 0;
    mrFOV->SetSharedMaterial(materialFOV);
    if (auto* ring = ChildComponent<engine::MeshRenderer>(go, "BoatRange"))
      ring->SetSharedMaterial(materialFOV);
  }
  homeTip = Transform().Find("HomeTip");
  txtDistance = ChildComponent<engine::TextMesh>(go, "HomeTip/txtDistance");
  rodsCount = boatInfo ? boatInfo->GetData(BoatDataType::FishingRods) : nullptr;
  dataRadius = boatInfo ? boatInfo->GetData(BoatDataType::FishingRadius) : nullptr;
  capacity = boatInfo ? boatInfo->GetData(BoatDataType::Capacity) : nullptr;
  ExtraInfo* extra = ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().m_curMapID);
  extraCapacity = extra ? extra->GetData(ExtraDataType::Storage) : nullptr;
  // A boat from the pool can come back with lists from its last use.
  curCatchList.clear();
  inRangeList.clear();
  showFOV = false;
  RefreshFieldOfView();
  InitMsg();
}

void PlayerView::Clear() {
  // The fans' callbacks hold this, so they must be removed before the boat goes back to the pool.
  ClearMsg();
  ObjectPool::Instance().Recycle(&GameObject(), false);
}

void PlayerView::InitMsg() {
  if (listening_) return;
  listening_ = true;
  if (m_fieldOfView) m_fieldOfView->AddCatchAction(this, [this] { CatchAction(); });
  if (m_boatRange) m_boatRange->AddCatchAction(this, [this] { CatchAction(); });
}

void PlayerView::ClearMsg() {
  listening_ = false;
  if (m_fieldOfView) m_fieldOfView->RemoveCatchAction(this);
  if (m_boatRange) m_boatRange->RemoveCatchAction(this);
}

void PlayerView::RefreshFieldOfView() {
  if (!m_fieldOfView || !dataRadius) return;
  float r = static_cast<float>(dataRadius->GetValue());
  float level = static_cast<float>(dataRadius->Lv());
  // At least 1, so the division below cannot be by zero.
  float maxLevel = static_cast<float>(std::max(1, dataRadius->GetMax()));
  // A radius value of 14 gives 14 / 3.5 + 3 = 7.
  m_fieldOfView->viewRadius = r / 3.5f + 3.0f;
  // With a maximum of 10, level 1 gives 100 degrees, level 6 gives 125 and level 10 gives 145.
  m_fieldOfView->viewAngle =
      std::clamp(100.0f + (50.0f / maxLevel) * (level - 1.0f), 100.0f, 150.0f);
}

void PlayerView::SetTargetPos(engine::Vec3 pos, bool isInit) {
  targetPos = pos;
  // Otherwise just the target is stored. At the start both the node and the body are moved, so
  // that neither is left at the old place.
  if (!isInit) return;
  Transform().SetPosition(pos);
  if (m_rig) m_rig->SetPosition(pos);
}

void PlayerView::SetTargetRot(engine::Vec3 rot, bool isInit) {
  targetRot = rot;
  // Later turns are eased toward the target in OnUpdate. At the start curAngleY must be set as
  // well, or the next step would begin turning from a stale angle.
  if (!isInit) return;
  curAngleY = rot.y;
  Transform().SetEulerAngles(rot);
  if (m_rig) m_rig->SetRotation(engine::Quat::Euler({0, curAngleY, 0}));
}

// True if a ray of length 2, turned from the ray point's forward by one of the angles in
// rayDirList, meets the BoatRay layer. Without a ray point nothing blocks.
bool PlayerView::CheckObstacle() const {
  if (!rayPoint) return false;
  static const engine::LayerMask mask = engine::Layers::GetMask({"BoatRay"});
  engine::Vec3 forward = rayPoint->Forward();
  for (float a : rayDirList) {
    engine::Vec3 dir = ToolMgr::GetRotPos(forward, {}, a, true);
    if (engine::Physics::Raycast(rayPoint->Position(), dir, 2.0f, mask)) return true;
  }
  return false;
}

double PlayerView::CapacityValue() const {
  double cap = capacity ? capacity->GetValue() : 0.0;
  double extra = extraCapacity ? extraCapacity->GetValue() : 0.0;
  return cap + extra;
}

void PlayerView::FadeFOV(float alpha) {
  if (!materialFOV) return;
  // The tween's functions share ownership of the material, so a fade may outlast the view.
  std::shared_ptr<engine::Material> m = materialFOV;
  engine::TweenHandle t = engine::Tween::To([m] { return m->color.a; },
                                            [m](float a) { m->color.a = a; }, alpha, tweenerTime);
  // The fade-out's handle is kept so that CatchActionList can kill it when a fish turns up midway.
  if (alpha <= 0) tweenerFOV = t;
}

void PlayerView::OnUpdate(engine::Vec3 velocity) {
  float dt = engine::Time::FixedDeltaTime();
  bool draining = !curCatchList.empty();
  if (draining) velocity = velocity * catchSlowMul;
  // Here velocityAngle is still the turn rate of the previous step, because the angle smoothing
  // below updates it afterwards.
  float moveTime = std::abs(velocityAngle) >= 1 ? rotSmoothMoveTime : smoothMoveTime;
  if (m_rig)
    m_rig->SetVelocity(engine::SmoothDamp(m_rig->Velocity(), velocity, velocityMove, moveTime, dt));
  curAngleY = engine::SmoothDampAngle(curAngleY, targetRot.y, velocityAngle,
                                      draining ? rotSmoothAngleTime : smoothAngleTime, dt);
  engine::Quat q = engine::Quat::Euler({0, curAngleY, 0});
  if (m_rig)
    m_rig->MoveRotation(q);
  else
    Transform().SetRotation(q);

  BoatData* fishSpeed = boatInfo ? boatInfo->GetData(BoatDataType::FishSpeed) : nullptr;
  // A fish speed of 25 gives a drain of 2.5 a step.
  float drain = static_cast<float>((fishSpeed ? fishSpeed->GetValue() : 0.0) / 10.0);
  // By index: a catch runs inside InCatch and leaves the list as it is.
  for (size_t i = 0; i < curCatchList.size(); ++i) {
    engine::Node* node = curCatchList[i];
    FishProxy* fish = node->Object().GetComponent<FishProxy>();
    const RefFish* row = fish ? fish->Ref() : nullptr;
    int fishCap = row ? row->Capacity : 0;
    // Room is checked anew each step, since another catch may have filled the hold. With a
    // capacity of 20 and 18 held, a fish of 2 stays on the list and a fish of 3 is let go.
    if (CapacityValue() < boatInfo->CurCapacity + fishCap) {
      if (fish) fish->OutCatch();
      curCatchList.erase(curCatchList.begin() + static_cast<long>(i));
      // The erase has shifted the later fish down, so they wait for the next step.
      break;
    }
    if (fish)
      fish->InCatch(
          drain, [this](FishProxy* f) { CatchFish(f); }, true);
  }

  // The fans hide after hideFOVTime with an empty list; CatchActionList sets the clock back
  // whenever it leaves a fish on it.
  if (curCatchList.empty() && showFOV) {
    curFOVTime += dt;
    if (curFOVTime >= hideFOVTime) {
      curFOVTime = 0;
      showFOV = false;
      tweenerFOV.Kill();
      FadeFOV(0);
    }
  }
}

// Joins the current targets of both fans, whichever has just swept; with one fan alone, a fish
// seen by the other would count as gone.
void PlayerView::CatchAction() {
  // Both fans run this after every sweep: the lists are the view's own, so once they have grown
  // a scan takes no memory.
  std::vector<engine::Node*>& list = seenScratch_;
  list.clear();
  if (m_fieldOfView) list = m_fieldOfView->visibleTargets;
  if (m_boatRange)
    for (engine::Node* n : m_boatRange->visibleTargets)
      if (!Contains(list, n)) list.push_back(n);
  CatchActionList(list);
}

void PlayerView::CatchActionList(const std::vector<engine::Node*>& list) {
  std::vector<engine::Node*>& gone = goneScratch_;
  // Starts as the last range; each target still seen is struck off, which leaves the fish that got
  // away.
  gone = inRangeList;
  int rods = rodsCount ? static_cast<int>(rodsCount->GetValue()) : 1;
  for (engine::Node* t : list) {
    FishProxy* fish = t->Object().GetComponent<FishProxy>();
    std::erase(gone, t);
    if (!fish) continue;
    const RefFish* row = fish->Ref();
    if (Contains(curCatchList, t)) continue;
    // Goes on instead of breaking out: the remaining targets must still be struck off gone, or
    // they would be treated as lost.
    if (static_cast<int>(curCatchList.size()) >= rods) continue;
    int fishCap = row ? row->Capacity : 0;
    if (CapacityValue() >= boatInfo->CurCapacity + fishCap) {
      // A fish flagged inAICatch is passed over without the tip about a full hold.
      if (!fish->inAICatch) curCatchList.push_back(t);
    } else if (canShowFullTip) {
      // Holds back further messages for 5 s. The delay can outlast the view, hence the lookup by
      // id.
      canShowFullTip = false;
      Send::SendMsg(SendType::CapacityFull);
      engine::ObjectHandle self = GameObject().Handle();
      uint64_t id = Id();
      TimeDelayCtrl::Instance().AddDelay(5.0f, [self, id] {
        auto* view = engine::Engine::Current().GetScene().ResolveComponent<PlayerView>(id);
        if (view) view->canShowFullTip = true;
        (void)self;
      });
    }
  }
  inRangeList = list;
  for (engine::Node* n : gone) {
    if (FishProxy* fish = n->Object().GetComponent<FishProxy>()) fish->OutCatch();
    // Frees the rod for the next sweep, not this one: with one rod, a fish that appears just as
    // another leaves waits for the next call.
    std::erase(curCatchList, n);
  }
  if (!curCatchList.empty()) {
    curFOVTime = 0;
    if (!showFOV) {
      tweenerFOV.Kill();
      showFOV = true;
      FadeFOV(0.5f);
      if (mrFOV) mrFOV->SetEnabled(true);
    }
  }
  RefreshHomeTip();
}

void PlayerView::CatchFish(FishProxy* fish) {
  const RefFish* row = fish->Ref();
  if (!row) return;
  // Booked now and not on landing, so that the room checks count fish still in the air.
  boatInfo->AddFish(row->AreaID);
  GradeMgr::Instance().AddExp(row->Exp);
  engine::Node& fishNode = fish->Transform();
  engine::SceneObject* effect = ObjectPool::Instance().Get("FX", "ef_FishingUp", false);
  if (effect) effect->Transform().SetPosition(fishNode.Position());
  if (engine::SceneObject* text = ObjectPool::Instance().Get("FX", "Fx_Exp", false)) {
    FxEarnProxy* earn = Util::AddMissingComponent<FxEarnProxy>(text);
    earn->Init();
    earn->Use("+" + AcNumMgr::ACNumToRound(row->Exp, 3) + "exp");
    earn->Place(fishNode.Position() + engine::Vec3{0, 1, 0});
  }
  // Each flight carries the total of its own catch, whatever is caught while it flies: from a hold
  // of 8, catches of 5 and 9 carry 13 and 22, which need 2 and 3 segments.
  int total = boatInfo->CurCapacity;
  engine::SceneObject& fishObject = fish->GameObject();
  // The fish grows to scale 3 in the first half of the flight and shrinks back to 1 in the second,
  // so it lands at normal size.
  engine::TweenHandle up = engine::Tween::Scale(fishNode, 3.0f, kFlyTime / 2);
  up.SetLink(fishObject).OnComplete([&fishNode] {
    engine::Tween::Scale(fishNode, 1.0f, kFlyTime / 2).SetLink(fishNode.Object());
  });
  engine::ObjectHandle effectHandle = effect ? effect->Handle() : engine::ObjectHandle{};
  // A model upgrade can swap the boat mid-flight, so the landing looks up the view by id and
  // reaches the trailer through PlayerMgr.
  uint64_t selfId = Id();
  FollowBezierCtrl::Instance().AddFollow(
      &fishNode, fishPool ? fishPool : &Transform(), 5.0f, kFlyTime,
      [effectHandle, total, &fishNode, selfId] {
        engine::Scene& scene = engine::Engine::Current().GetScene();
        if (engine::SceneObject* fx = scene.Resolve(effectHandle))
          ObjectPool::Instance().Recycle(fx, false);
        // The hold as it is now: a deliverer may have taken some since the catch.
        PlayerMgr& pm = PlayerMgr::Instance();
        pm.SetFishToTrailer(pm.boatInfo ? std::min(total, pm.boatInfo->CurCapacity) : total,
                            &fishNode);
        if (auto* view = scene.ResolveComponent<PlayerView>(selfId); view && view->m_anim)
          view->m_anim->SetTrigger("Catch");
      });
}

void PlayerView::RefreshHomeTip() {
  if (!homeTip) return;
  HomeIsland* home = MapCtrl::HasInstance() ? MapCtrl::Instance().homeIsland : nullptr;
  if (!home || !boatInfo) {
    homeTip->Object().SetActive(false);
    return;
  }
  float distance = home->GetDistance();
  engine::Vec3 d = home->CirclePosition() - Transform().Position();
  // Home straight along +z gives 0 degrees, along +x gives 90.
  float heading = std::atan2(d.x, d.z) * engine::kRad2Deg;
  homeTip->SetEulerAngles({0, heading, 0});
  if (txtDistance) {
    txtDistance->text = std::to_string(static_cast<int>(std::lround(distance))) + "m";
    // Set after the tip has turned, so that the text keeps one fixed direction instead of turning
    // with it.
    txtDistance->Transform().SetRotation(
        engine::Quat::LookRotation({0, -1, 0}, engine::Vec3::Forward()));
  }
  // The tip shows while there is cargo to sell and the boat is out of the island's range.
  homeTip->Object().SetActive(!home->PlayerInRange() && boatInfo->CurCapacity > 0);
}
