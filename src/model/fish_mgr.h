#pragma once
// Which fish of each fishing area are in the water, the respawn timers of the caught ones, and
// the price of a fish. Nothing here is saved: every start begins with all fish available.
#include <cstdint>
#include <vector>

#include "core/singleton.h"
#include "model/ordered_dic.h"

class RefFish;
class FishAreaInfo;

class FishInfo {
 public:
  explicit FishInfo(FishAreaInfo* area);
  void BeCatch();
  // Counts physics-step time while caught; back in the water (FishRespawn) once it is due.
  void OnUpdate();

  FishAreaInfo* areaInfo = nullptr;
  bool canUse = true;
  float curTime = 0;
  float respawnTime = 0;
};

class FishAreaInfo {
 public:
  explicit FishAreaInfo(const RefFish* fish);
  FishAreaInfo(const FishAreaInfo&) = delete;
  FishAreaInfo& operator=(const FishAreaInfo&) = delete;

  void OnUpdate();
  std::vector<FishInfo*> GetCanUseList();
  // The same into the caller's list (the area's view refreshes on every spawn and catch).
  void GetCanUseList(std::vector<FishInfo*>& out);
  // Price x (1 + the current map's fridge bonus), one decimal; follows the fridge of the moment.
  double GetFishPrice() const;

  const RefFish* refFish = nullptr;
  std::vector<FishInfo> fishList;
};

class FishMgr : public Singleton<FishMgr> {
 public:
  void Init();
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}
  void OnUpdate();
  FishAreaInfo* GetAreaInfo(int32_t areaID) const { return areaInfoDic.Find(areaID); }

  OrderedDic<int32_t, FishAreaInfo> areaInfoDic;
};

// The price of one fish of the area, 0 (with a logged error) when no area has that id.
double FishPriceOf(int32_t areaID);
