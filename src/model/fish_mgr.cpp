/*
 * Brings caught fish back after a delay and prices a fish by its area. FishMgr keeps one area per
 * fish table row, and each area holds its fish by value. BeCatch starts a fish's timer, and the
 * OnUpdate chain from manager to fish runs it down.
 */
#include "model/fish_mgr.h"

#include <algorithm>

#include "core/send.h"
#include "model/extra_mgr.h"
#include "model/map_mgr.h"
#include "model/model_math.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "tables/ref_fish.h"

FishInfo::FishInfo(FishAreaInfo* area)
    : areaInfo(area), respawnTime(static_cast<float>(area->refFish->RefreshTime)) {}

void FishInfo::BeCatch() {
  canUse = false;
  curTime = 0;
}

void FishInfo::OnUpdate() {
  if (canUse) return;
  curTime += engine::Time::FixedDeltaTime();
  if (curTime >= respawnTime) {
    // The fish is made available before the message goes out, so a listener that calls
    // GetCanUseList finds it in the list.
    canUse = true;
    curTime = 0;
    Send::SendMsg(SendType::FishRespawn, {areaInfo->refFish->AreaID});
  }
}

FishAreaInfo::FishAreaInfo(const RefFish* fish) : refFish(fish) {
  // A negative AreaMax gives an empty area. The list must not grow later, because GetCanUseList
  // hands out pointers into it.
  const int32_t count = std::max(fish->AreaMax, 0);
  fishList.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) fishList.emplace_back(this);
}

void FishAreaInfo::OnUpdate() {
  for (FishInfo& fish : fishList) fish.OnUpdate();
}

std::vector<FishInfo*> FishAreaInfo::GetCanUseList() {
  std::vector<FishInfo*> list;
  GetCanUseList(list);
  return list;
}

void FishAreaInfo::GetCanUseList(std::vector<FishInfo*>& out) {
  out.clear();
  for (FishInfo& fish : fishList)
    if (fish.canUse) out.push_back(&fish);
}

double FishAreaInfo::GetFishPrice() const {
  // Stays 0 when the current map has no extras. With a bonus of 0.128, a price of 10 becomes
  // 11.28, rounded to 11.3.
  double fridge = 0;
  if (ExtraInfo* extra = ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().CurMapID()))
    fridge = extra->GetValueOf(ExtraDataType::Fridge);
  return RoundHalfEven(static_cast<double>(refFish->Price) * (1.0 + fridge), 1);
}

void FishMgr::Init() {
  areaInfoDic.Clear();
  for (const auto& entry : RefFish::cacheMap)
    areaInfoDic.Set(entry.row->AreaID, std::make_unique<FishAreaInfo>(entry.row.get()));
}

void FishMgr::OnUpdate() {
  for (const auto& entry : areaInfoDic) entry.value->OnUpdate();
}

double FishPriceOf(int32_t areaID) {
  if (FishAreaInfo* area = FishMgr::Instance().GetAreaInfo(areaID)) return area->GetFishPrice();
  engine::Log::Error("FishMgr: no fishing area " + std::to_string(areaID));
  return 0;
}
