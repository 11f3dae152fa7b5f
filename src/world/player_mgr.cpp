/*
 * Joystick messages set curDir; OnFrame turns the target heading toward it, and OnUpdate makes a
 * velocity from it each physics step for the boat and tells the trailers whether it moves. The
 * cargo itself lives in boatInfo, and the trailer segments are its picture: SetFishToTrailer shows
 * as many as a total needs, SetTrailer refills them from the fish list, and HomeRecycleFish takes
 * fish off again. Init must come before StartBattle, which does nothing without boatInfo.
 */
#include "world/player_mgr.h"

#include <algorithm>
#include <cmath>

#include "core/object_pool.h"
#include "model/boat_mgr.h"
#include "model/extra_mgr.h"
#include "model/map_mgr.h"
#include "platform/loop/time.h"
#include "platform/math/smooth_damp.h"
#include "platform/scene/scene_object.h"
#include "tables/ref_fish.h"
#include "ui/util.h"
#include "world/follow_bezier_ctrl.h"
#include "world/player_view.h"
#include "world/trailer_view.h"

void PlayerMgr::Init() {
  boatInfo = BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().m_curMapID);
  RefreshData();
  InitMsg();
}

void PlayerMgr::Clear() {
  if (player) player->Clear();
  player = nullptr;
  ClearMsg();
}

void PlayerMgr::InitMsg() {
  if (listening_) return;
  listening_ = true;
  Send::RegisterMsg(SendType::CtrlDown, BroadcastCallBack::Of(this, &PlayerMgr::CtrlDown));
  Send::RegisterMsg(SendType::CtrlDrag, BroadcastCallBack::Of(this, &PlayerMgr::CtrlDrag));
  Send::RegisterMsg(SendType::CtrlUp, BroadcastCallBack::Of(this, &PlayerMgr::CtrlUp));
  Send::RegisterMsg(SendType::BoatUpgrade, BroadcastCallBack::Of(this, &PlayerMgr::BoatUpgrade));
  // An extra's upgrade can change the speed too, through Turboengine, so it shares the handler.
  Send::RegisterMsg(SendType::ExtraUpgrade, BroadcastCallBack::Of(this, &PlayerMgr::BoatUpgrade));
  Send::RegisterMsg(SendType::BoatModelLvUp,
                    BroadcastCallBack::Of(this, &PlayerMgr::BoatModelLvUp));
}

void PlayerMgr::ClearMsg() {
  if (!listening_) return;
  listening_ = false;
  Send::UnregisterMsg(SendType::CtrlDown, BroadcastCallBack::Of(this, &PlayerMgr::CtrlDown));
  Send::UnregisterMsg(SendType::CtrlDrag, BroadcastCallBack::Of(this, &PlayerMgr::CtrlDrag));
  Send::UnregisterMsg(SendType::CtrlUp, BroadcastCallBack::Of(this, &PlayerMgr::CtrlUp));
  Send::UnregisterMsg(SendType::BoatUpgrade, BroadcastCallBack::Of(this, &PlayerMgr::BoatUpgrade));
  Send::UnregisterMsg(SendType::ExtraUpgrade, BroadcastCallBack::Of(this, &PlayerMgr::BoatUpgrade));
  Send::UnregisterMsg(SendType::BoatModelLvUp,
                      BroadcastCallBack::Of(this, &PlayerMgr::BoatModelLvUp));
}

void PlayerMgr::RefreshData() {
  double boatSpeed = boatInfo ? boatInfo->GetValueOf(BoatDataType::BoatSpeed) : 0.0;
  ExtraInfo* extra = ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().m_curMapID);
  double turbo = extra ? extra->GetValueOf(ExtraDataType::Turboengine) : 0.0;
  // With the base of 300, a boat speed of 10 and a turbo of 5 give 300 + 2 * 15 = 330.
  speed = baseSpeed + 2 * static_cast<float>(boatSpeed + turbo);
  if (player) player->RefreshFieldOfView();
}

void PlayerMgr::BoatUpgrade(const SendArgs&) {
  RefreshData();
}

void PlayerMgr::StartBattle(bool init) {
  if (!boatInfo) return;
  ExtraInfo* extra = ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().m_curMapID);
  int level = extra ? extra->BoatModelLv() : 1;
  engine::SceneObject* boat =
      ObjectPool::Instance().Get("Boat", "Boat_" + std::to_string(level), false);
  if (!boat) return;  // the pool has logged the missing template
  player = Util::AddMissingComponent<PlayerView>(boat);
  player->Init(boatInfo);
  player->SetTargetPos({boatInfo->LastPosX(), 0, boatInfo->LastPosZ()}, true);
  // A first start faces 90 degrees; a swapped boat keeps the heading it had.
  if (init) targetEuler = {0, 90, 0};
  player->SetTargetRot(targetEuler, true);
  Send::SendMsg(SendType::SetPlayer, {SendValue::Object(boat)});
  // The head of the chain still follows the previous boat's transform, so it is tied to the new
  // one.
  if (!trailerList.empty()) trailerList[0]->SetTraget(&player->Transform(), 3);
  if (init) SetTrailer();
}

void PlayerMgr::BoatModelLvUp(const SendArgs&) {
  if (!player) return;
  // The order matters: StartBattle places the new boat at the saved position, and ClearTrailer
  // counts the fish still in the air by way of the old player, so both steps must come before that
  // player is cleared.
  SavePos();
  ClearTrailer();
  player->Clear();
  player = nullptr;
  StartBattle(false);
}

void PlayerMgr::CtrlDown(const SendArgs& values) {
  curDir = ArgAt(values, 0).AsVec2();
}

// The release itself resets nothing here: the boat stops when the message carries a vector near
// zero.
void PlayerMgr::CtrlUp(const SendArgs& values) {
  curDir = ArgAt(values, 0).AsVec2();
}

void PlayerMgr::CtrlDrag(const SendArgs& values) {
  curDir = ArgAt(values, 0).AsVec2();
  TurnTowardStick();
}

void PlayerMgr::OnFrame() {
  TurnTowardStick();
}

void PlayerMgr::TurnTowardStick() {
  // This also keeps the division by the stick's length below away from zero.
  if (curDir.SqrLength() < 1e-10f) return;
  // A finger that jitters drags every frame and a still one never: one step a frame either way,
  // so the boat turns at the same rate and cannot sit facing an obstacle the stick points away
  // from.
  const uint64_t frame = engine::Time::FrameCount();
  if (frame == turnedFrame_) return;
  turnedFrame_ = frame;
  // In degrees: a stick along +y gives 0, along +x gives 90.
  float target = std::atan2(curDir.x, curDir.y) * 57.29578f;
  // A weaker push turns more slowly: length 1 smooths over 0.1 s, length 0.5 over 0.2 s.
  float smooth = 0.1f / curDir.Length();
  targetEuler.y = engine::SmoothDampAngle(targetEuler.y, target, rotVelocity, smooth,
                                          engine::Time::DeltaTime());
  if (player) player->SetTargetRot(targetEuler, false);
}

void PlayerMgr::OnUpdate() {
  bool move = false;
  // Rays are cast only while the stick is held. An obstacle stops the drive but not the turning,
  // so the boat can steer away from it.
  if (curDir.SqrLength() >= 1e-10f) move = !(player && player->CheckObstacle());
  targetVelocity = {};
  float t = engine::Time::FixedDeltaTime();
  // At speed 300 and a step of 0.02 s, a stick of length 1 gives a velocity of 6.
  if (move) targetVelocity = {curDir.x * speed * t, 0, curDir.y * speed * t};
  if (player) player->OnUpdate(targetVelocity);
  for (TrailerView* trailer : trailerList) trailer->OnUpdate(move);
}

int PlayerMgr::TrailerCountFor(int capacity) {
  // A capacity of 47 gives 4 + 1 = 5, 60 gives 5, and 63 gives 5 + 1 = 6, the highest result.
  return std::min(std::max(capacity / 10, 0), 5) + (capacity % 10 > 0 ? 1 : 0);
}

// Adds at most one segment a call, so new indexes must be asked for in rising order without gaps,
// as SetFishToTrailer does. The first follows the boat, each later one the segment before it.
TrailerView* PlayerMgr::GetTrailer(int index) {
  if (index < static_cast<int>(trailerList.size())) return trailerList[index];
  engine::SceneObject* o = ObjectPool::Instance().Get("Trailer", "Trailer_1", false);
  if (!o) return nullptr;
  TrailerView* trailer = Util::AddMissingComponent<TrailerView>(o);
  trailer->Init();
  trailerList.push_back(trailer);
  if (index == 0)
    trailer->SetTraget(player ? &player->Transform() : nullptr, 3);
  else
    trailer->SetTraget(&trailerList[index - 1]->Transform(), 4);
  return trailer;
}

// The fish goes to the last segment the total needs; a null fish just refreshes which segments
// show. Surplus segments are hidden but stay in the list for when the cargo grows.
void PlayerMgr::SetFishToTrailer(int capacity, engine::Node* fish) {
  int n = TrailerCountFor(capacity);
  for (int i = 0; i < n; ++i) {
    TrailerView* trailer = GetTrailer(i);
    if (!trailer) return;
    trailer->Show(true);
    if (i == n - 1 && fish) trailer->SetFish(fish);
  }
  for (size_t i = n; i < trailerList.size(); ++i) trailerList[i]->Show(false);
}

void PlayerMgr::SetTrailer() {
  if (!boatInfo) return;
  int total = 0;
  // The newest entries are still in the air; their own objects land on the trailer.
  const size_t landed = boatInfo->fishIDList.size() -
                        std::min(boatInfo->fishIDList.size(), size_t(FishFlyingToBoat()));
  for (size_t i = 0; i < landed; ++i) {
    const int32_t id = boatInfo->fishIDList[i];
    const RefFish* row = RefFish::GetRef(id);
    if (!row) continue;
    engine::SceneObject* fish = ObjectPool::Instance().Get("Fish", row->Name, false);
    if (fish)
      if (engine::Node* canvas = fish->Transform().Find("FishCanvas"))
        canvas->Object().SetActive(false);
    // The running total picks the segment: capacities of 6 and 7 give totals of 6 and 13, so the
    // first fish goes to segment 0 and the second to segment 1.
    total += row->Capacity;
    SetFishToTrailer(total, fish ? &fish->Transform() : nullptr);
  }
}

// Refills the segments and returns those that were shown before but are not any more, so the shown
// ones must be noted before ClearFish and SetTrailer run.
std::vector<engine::Node*> PlayerMgr::ClearTrailer() {
  std::vector<engine::Node*> shown;
  for (TrailerView* t : trailerList)
    if (t->inShow) shown.push_back(&t->Transform());
  for (TrailerView* t : trailerList) t->ClearFish();
  SetTrailer();
  std::erase_if(shown, [](engine::Node* n) {
    TrailerView* t = n->Object().GetComponent<TrailerView>();
    return t && t->inShow;
  });
  return shown;
}

engine::Node* PlayerMgr::HomeRecycleFish(double& price) {
  price = 0;
  if (!boatInfo || boatInfo->CurCapacity <= 0) return nullptr;
  engine::Node* fish = nullptr;
  // Searches from the tail forward. The model is reduced only once a fish object is found; while
  // the whole cargo is still in the air the caller gets null and a price of 0.
  for (auto it = trailerList.rbegin(); it != trailerList.rend() && !fish; ++it)
    fish = (*it)->RecycleLastFish();
  if (fish) {
    boatInfo->ReduceLastFish(price);
    SetFishToTrailer(boatInfo->CurCapacity, nullptr);
  }
  return fish;
}

int PlayerMgr::FishFlyingToBoat() const {
  if (!player || !FollowBezierCtrl::HasInstance()) return 0;
  // This must be the node PlayerView::CatchFish flies the fish to, fallback included, or the
  // flights would not be counted.
  return FollowBezierCtrl::Instance().InFlightTo(player->fishPool ? player->fishPool
                                                                  : &player->Transform());
}

int PlayerMgr::ShownTrailerCount() const {
  return static_cast<int>(std::count_if(trailerList.begin(), trailerList.end(),
                                        [](TrailerView* t) { return t->inShow; }));
}

void PlayerMgr::SavePos() {
  if (!player || !boatInfo) return;
  engine::Vec3 p = player->Transform().Position();
  boatInfo->SetLastPosX(p.x);
  boatInfo->SetLastPosZ(p.z);
}
