/*
 * Runs two kinds of bot as state machines: OnUpdate does the current state's work on each frame,
 * and FindTarget makes the transitions. CheckAchieveTarget joins the two, because reaching the
 * target calls the virtual FindTarget, which looks at the present state to choose the next step. A
 * catcher goes from an area to a fish to a catch, a deliverer from waiting to the player's boat to
 * home. Flights end in callbacks that run later, so these look up their objects again by handle or
 * id.
 */
#include "world/bot_ai_proxy.h"

#include <cmath>

#include "core/ac_num_mgr.h"
#include "core/object_pool.h"
#include "model/boat_mgr.h"
#include "model/bot_mgr.h"
#include "model/currency_mgr.h"
#include "model/fish_mgr.h"
#include "model/map_mgr.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/loop/time.h"
#include "platform/navigation/nav_components.h"
#include "platform/navigation/navigation_system.h"
#include "platform/scene/scene_object.h"
#include "tables/ref_fish.h"
#include "ui/util.h"
#include "world/fish_area_proxy.h"
#include "world/fish_ctrl.h"
#include "world/fish_proxy.h"
#include "world/follow_bezier_ctrl.h"
#include "world/fx_earn_proxy.h"
#include "world/home_island.h"
#include "world/map_ctrl.h"
#include "world/player_mgr.h"
#include "world/player_view.h"
#include "world/trailer_view.h"

std::string_view BotAIStateName(BotAIState state) {
  switch (state) {
    case BotAIState::Idle:
      return "Idle";
    case BotAIState::ToTarget:
      return "ToTarget";
    case BotAIState::Fishing:
      return "Fishing";
    case BotAIState::ToHome:
      return "ToHome";
  }
  return "";
}

namespace {

constexpr float kFlyTime = 0.5f;

// Bots, their marks and their fish all live on the water: distances are taken across it.
float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// A null info or missing entry falls back to ValueAt(type, 1), so callers get a number even before
// SetData has run.
double BotValue(BotInfo* info, BotDataType type) {
  BotData* data = info ? info->GetData(type) : nullptr;
  return data ? data->GetValue() : BotData::ValueAt(type, 1);
}

// When no mesh point lies within distance, pos comes back unchanged.
engine::Vec3 NearMesh(engine::Vec3 pos, float distance) {
  return engine::NavigationSystem::NearestPoint(pos, distance, "Map").value_or(pos);
}

}  // namespace

// ------------------------------------------------------------------ base

void BotAIProxy::Init() {
  agent = GetComponent<engine::NavMeshAgent>();
  if (agent) agent->isStopped = true;
  state = BotAIState::Idle;
  // The first decision is made at once. BotCtrl calls Init on a new bot before SetData, so aiInfo
  // can still be null during this call.
  FindTarget();
}

void BotAIProxy::SetData(BotAIInfo* _info) {
  aiInfo = _info;
  GameObject().SetActive(true);
}

void BotAIProxy::SetDestination(engine::Vec3 pos) {
  target = pos;
  if (agent) agent->SetDestination(pos);
}

void BotAIProxy::ApplyStop() {
  if (agent) agent->isStopped = state == BotAIState::Idle;
}

// Arrival is what advances the state. A stopped agent is skipped, so an idle bot resting on its
// old target triggers nothing.
void BotAIProxy::CheckAchieveTarget(float _distance) {
  if (!agent || agent->isStopped) return;
  if (FlatDistance(Transform().Position(), target) <= _distance) FindTarget();
}

void BotAIProxy::ShowGain(const char* effect, engine::Vec3 at, double amount) {
  engine::SceneObject* o = ObjectPool::Instance().Get("FX", effect, false);
  if (!o) return;
  FxEarnProxy* earn = Util::AddMissingComponent<FxEarnProxy>(o);
  earn->Init();
  earn->Use("+" + AcNumMgr::ACNumToRound(amount, 3));
  earn->Place(at + engine::Vec3{0, 1, 0});
}

// ------------------------------------------------------------------ catcher

void AICatcherProxy::Init() {
  fishPool = Transform().Find("FishPool");
  engine::Node* idle = Transform().Find("Boat_idle");
  m_anim = idle ? idle->Object().GetComponent<engine::Animator>() : nullptr;
  BotAIProxy::Init();
}

void AICatcherProxy::OnUpdate() {
  switch (state) {
    case BotAIState::ToTarget:
      CheckAchieveTarget(0.5f);
      break;
    case BotAIState::Fishing: {
      if (!curFish) {
        FindTarget();
        break;
      }
      engine::Vec3 fish = curFish->Transform().Position();
      engine::Vec3 self = Transform().Position();
      if (FlatDistance(self, fish) <= range) {
        double speed = BotValue(aiInfo ? aiInfo->botInfo : nullptr, BotDataType::FishingSpeed);
        curFish->InCatch(
            static_cast<float>(speed / 10.0), [this](FishProxy* f) { CatchFish(f); }, false);
      } else {
        // Aims two units short of the fish, on the bot's side. With the fish at (0, 0, 0) and the
        // bot at (10, 0, 0) the destination is (2, 0, 0), inside the default range of 5. It is
        // worked out again on each frame out of range, which follows a moving fish.
        engine::Vec3 away = self - fish;
        away.y = 0;
        SetDestination(fish + away.Normalized() * 2.0f);
      }
      break;
    }
    case BotAIState::Idle:
      // Nothing found last time: look again now and then, as a deliverer does.
      idleTime_ += engine::Time::DeltaTime();
      if (idleTime_ >= kIdleRetry) FindTarget();
      break;
    case BotAIState::ToHome:
      break;
  }
}

// Idle looks for an area, the other states for a fish in the area already chosen. The idle clock
// restarts even when nothing is found, which spaces out the retries.
void AICatcherProxy::FindTarget() {
  idleTime_ = 0;
  if (state == BotAIState::Idle)
    FindArea();
  else
    FindFish();
  ApplyStop();
}

void AICatcherProxy::FindArea() {
  if (!FishCtrl::HasInstance()) return;
  curArea = FishCtrl::Instance().GetFishArea();
  if (!curArea) return;
  SetDestination(NearMesh(curArea->Transform().Position(), curArea->radius));
  state = BotAIState::ToTarget;
}

// A missing or empty area leads to a new area search. If there are fish but none is free, the
// state stays as it is: in ToTarget the arrival check asks again, and after a catch the idle timer
// does.
void AICatcherProxy::FindFish() {
  if (!curArea || curArea->fishList.empty()) {
    FindArea();
    return;
  }
  for (FishProxy* fish : curArea->fishList) {
    // A proxy without a slot is a hidden surplus fish: not in the water to be caught.
    if (fish->inAICatch || fish->inPlayerCatch || !fish->info) continue;
    curFish = fish;
    // Claimed at once, so that another catcher scanning the same list passes over it.
    fish->inAICatch = true;
    state = BotAIState::Fishing;
    return;
  }
}

void AICatcherProxy::CatchFish(FishProxy* fish) {
  // Leaving Fishing first stops OnUpdate from calling InCatch on a fish that is already caught.
  // The coins are credited here too, so the payment does not depend on the flight ending.
  state = BotAIState::Idle;
  engine::Node& fishNode = fish->Transform();
  engine::SceneObject* effect = ObjectPool::Instance().Get("FX", "ef_FishingUp", false);
  if (effect) effect->Transform().SetPosition(fishNode.Position());
  double gain = fish->info && fish->info->areaInfo ? fish->info->areaInfo->GetFishPrice() : 0.0;
  CurrencyMgr::Instance().AddCoin(gain, GoldReason::BotCatch);
  // The effect, the fish and the bot may each be gone before the flight ends, so the callback
  // keeps handles and ids instead of pointers.
  engine::ObjectHandle effectHandle = effect ? effect->Handle() : engine::ObjectHandle{};
  uint64_t selfId = Id();
  uint64_t fishId = fish->Id();
  FollowBezierCtrl::Instance().AddFollow(
      &fishNode, fishPool ? fishPool : &Transform(), 3.0f, kFlyTime,
      [effectHandle, selfId, fishId, gain] {
        engine::Scene& scene = engine::Engine::Current().GetScene();
        if (engine::SceneObject* fx = scene.Resolve(effectHandle))
          ObjectPool::Instance().Recycle(fx, false);
        if (auto* f = scene.ResolveComponent<FishProxy>(fishId)) {
          f->ClearData();
          ObjectPool::Instance().Recycle(&f->GameObject(), false);
        }
        auto* self = scene.ResolveComponent<AICatcherProxy>(selfId);
        if (!self) return;
        if (self->m_anim) self->m_anim->SetTrigger("Catch");
        // Dropped before the search, because FindFish leaves curFish untouched when no fish is
        // free and this one has just been recycled.
        self->curFish = nullptr;
        self->FindFish();
        self->ApplyStop();
        engine::Node* at = self->fishPool ? self->fishPool : &self->Transform();
        self->ShowGain("Fx_Coin", at->Position(), gain);
      });
}

// ------------------------------------------------------------------ deliverer

void AIDeliverProxy::OnUpdate() {
  switch (state) {
    case BotAIState::Idle:
      curTime += engine::Time::DeltaTime();
      if (curTime >= idleCheckTime) FindTarget();
      break;
    case BotAIState::ToTarget:
      if (PlayerView* player = PlayerMgr::Instance().player)
        SetDestination(player->Transform().Position());
      CheckAchieveTarget(5);
      break;
    case BotAIState::ToHome:
      for (TrailerView* box : trailerList) box->OnUpdate(true);
      CheckAchieveTarget(0.5f);
      break;
    case BotAIState::Fishing:
      break;
  }
}

// Idle only asks whether a load exists, ToTarget loads and turns for home, and ToHome sells. The
// trip home starts even if nothing was loaded, and without a home island the present target is
// kept.
void AIDeliverProxy::FindTarget() {
  curTime = 0;
  switch (state) {
    case BotAIState::Idle:
      CheckPlayerCapacity(true);
      break;
    case BotAIState::ToTarget: {
      CheckPlayerCapacity(false);
      HomeIsland* home = MapCtrl::HasInstance() ? MapCtrl::Instance().homeIsland : nullptr;
      engine::Vec3 homePos = home ? NearMesh(home->CirclePosition(), home->radius) : target;
      SetDestination(homePos);
      state = BotAIState::ToHome;
      break;
    }
    case BotAIState::ToHome:
      RecycleFish();
      ClearTrailer();
      state = BotAIState::Idle;
      break;
    case BotAIState::Fishing:
      break;
  }
  ApplyStop();
}

// With check set, the first fish that fits switches the state to ToTarget and nothing is moved.
// Otherwise fish are taken greedily in list order: with a limit of 10 and capacities 6, 5 and 4,
// it takes 6, skips 5 because 11 is over the limit, then takes 4.
void AIDeliverProxy::CheckPlayerCapacity(bool check) {
  BotInfo* bots = aiInfo ? aiInfo->botInfo : nullptr;
  double limit = BotValue(bots, BotDataType::DeliversCargo);
  BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().m_curMapID);
  if (!boat) return;
  std::vector<int32_t> taken;
  // Fish still flying to the boat are not on its trailer yet: they stay for the next trip.
  const size_t landed =
      boat->fishIDList.size() -
      std::min(boat->fishIDList.size(), size_t(PlayerMgr::Instance().FishFlyingToBoat()));
  // Treats the last entries as the ones in flight. The min above keeps the unsigned subtraction
  // from wrapping: 3 listed and 5 flying give 0 landed.
  for (size_t i = 0; i < landed; ++i) {
    const int32_t id = boat->fishIDList[i];
    const RefFish* row = RefFish::cacheMap.Find(id);
    if (!row || limit < curCapacity + row->Capacity) continue;
    if (check) {
      state = BotAIState::ToTarget;
      return;
    }
    curCapacity += row->Capacity;
    fishList.push_back(id);
    taken.push_back(id);
  }
  if (check || taken.empty()) return;
  // Ids are gathered first and removed in one call, since removing inside the loop would shift the
  // entries it is indexing.
  boat->RemoveFish(taken);
  std::vector<engine::Node*> gone = PlayerMgr::Instance().ClearTrailer();
  uint64_t selfId = Id();
  for (size_t k = 0; k < gone.size(); ++k) {
    engine::SceneObject* box = ObjectPool::Instance().Get("Trailer", "Trailer_small", false);
    if (!box) continue;
    box->Transform().SetPositionAndRotation(gone[k]->Position(), gone[k]->Rotation());
    engine::ObjectHandle boxHandle = box->Handle();
    int showID = static_cast<int>(k);
    FollowBezierCtrl::Instance().AddFollow(
        &box->Transform(), &Transform(), 5.0f, kFlyTime, [boxHandle, selfId, showID] {
          engine::Scene& scene = engine::Engine::Current().GetScene();
          auto* self = scene.ResolveComponent<AIDeliverProxy>(selfId);
          engine::SceneObject* b = scene.Resolve(boxHandle);
          if (b && self) b->Transform().SetPosition(self->Transform().Position());
          if (b) ObjectPool::Instance().Recycle(b, false);
          if (self) self->SetTrailer(showID);
        });
  }
}

// Lays out the whole load again for one landed box. capacity is a running total, so each fish goes
// on the box that the total has reached by then.
void AIDeliverProxy::SetTrailer(int showID) {
  int capacity = 0;
  for (int32_t id : fishList) {
    const RefFish* row = RefFish::cacheMap.Find(id);
    if (!row) continue;
    engine::SceneObject* fish = ObjectPool::Instance().Get("Fish", row->Name, false);
    if (fish)
      if (engine::Node* canvas = fish->Transform().Find("FishCanvas"))
        canvas->Object().SetActive(false);
    capacity += row->Capacity;
    SetFishToTrailer(capacity, fish ? &fish->Transform() : nullptr, showID);
  }
}

// The fish goes on the last of the n boxes, and box b shows once showID reaches b. With n = 3 and
// showID = 1, boxes 0 and 1 are visible and box 2 is hidden.
void AIDeliverProxy::SetFishToTrailer(int capacity, engine::Node* fish, int showID) {
  int n = PlayerMgr::TrailerCountFor(capacity);
  for (int b = 0; b < n; ++b) {
    TrailerView* box = GetTrailer(b);
    if (!box) return;
    box->Show(showID >= b);
    if (b == n - 1 && fish) box->SetFish(fish);
  }
  for (size_t b = n; b < trailerList.size(); ++b) trailerList[b]->Show(false);
}

// Adds at most one box per call, so indices must be asked for in ascending order, as
// SetFishToTrailer does. The first box follows the bot and each later one the box before it.
TrailerView* AIDeliverProxy::GetTrailer(int index) {
  if (index < static_cast<int>(trailerList.size())) return trailerList[index];
  engine::SceneObject* o = ObjectPool::Instance().Get("Trailer", "Trailer_1", false);
  if (!o) return nullptr;
  TrailerView* box = Util::AddMissingComponent<TrailerView>(o);
  box->Init();
  trailerList.push_back(box);
  if (index == 0)
    box->SetTraget(&Transform(), 3);
  else
    box->SetTraget(&trailerList[index - 1]->Transform(), 4);
  return box;
}

void AIDeliverProxy::ClearTrailer() {
  for (TrailerView* box : trailerList) box->ClearFish();
}

// Coins are credited fish by fish, and sum only feeds the displayed text. curCapacity and fishList
// are reset together, or the next trip would start with part of its limit used up.
void AIDeliverProxy::RecycleFish() {
  double sum = 0;
  for (int32_t id : fishList) {
    const RefFish* row = RefFish::cacheMap.Find(id);
    if (!row) continue;
    double price = FishPriceOf(id);
    CurrencyMgr::Instance().AddCoin(price, GoldReason::BotDelivery);
    CurrencyMgr::Instance().AddFishCoin(row->FishCoin);
    sum += price;
  }
  curCapacity = 0;
  fishList.clear();
  ShowGain("Fx_Coin", Transform().Position(), sum);
}
