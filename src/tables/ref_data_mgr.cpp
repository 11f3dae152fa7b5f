/*
 * Fills the row classes' cacheMaps, either in one call or spread over frames, and then checks the
 * four upgrade tables for repeated kinds. The check reads the filled maps, so it comes after the
 * last load. Both paths and ClearAll name the same eight tables, and a new table has to be added
 * to all three.
 */
#include "tables/ref_data_mgr.h"

#include "tables/ref_boat_data.h"
#include "tables/ref_bot_data.h"
#include "tables/ref_extra_data.h"
#include "tables/ref_fence.h"
#include "tables/ref_fish.h"
#include "tables/ref_fish_farm_data.h"
#include "tables/ref_map.h"
#include "tables/ref_units.h"
#include "tables/upgrade_kind_check.h"

namespace {
void CheckUpgradeKinds() {
  ReportRepeatedKinds<BoatDataType>("boatdata", RefBoatData::cacheMap,
                                    [](const RefBoatData& r) { return r.BoatDataType; });
  ReportRepeatedKinds<BotDataType>("botdata", RefBotData::cacheMap,
                                   [](const RefBotData& r) { return r.BotDataType; });
  ReportRepeatedKinds<ExtraDataType>("extradata", RefExtraData::cacheMap,
                                     [](const RefExtraData& r) { return r.ExtraDataType; });
  ReportRepeatedKinds<FishFarmDataType>(
      "fishfarmdata", RefFishFarmData::cacheMap,
      [](const RefFishFarmData& r) { return r.FishFarmDataType; });
}
}  // namespace

void RefDataMgr::InitBasic() {
  LoadGeneric(RefUnits::cacheMap);
  LoadGeneric(RefMap::cacheMap);
  LoadGeneric(RefFence::cacheMap);
  LoadGeneric(RefFish::cacheMap);
  LoadGeneric(RefBoatData::cacheMap);
  LoadGeneric(RefBotData::cacheMap);
  LoadGeneric(RefExtraData::cacheMap);
  LoadGeneric(RefFishFarmData::cacheMap);
  CheckUpgradeKinds();
}

engine::Routine RefDataMgr::Init() {
  engine::Log::Info("RefDataMgr Init Start!!!");
  // Each load is its own routine, run to its end before the next one starts.
  engine::Routine loads[] = {
      Co_LoadGeneric(RefUnits::cacheMap),     Co_LoadGeneric(RefMap::cacheMap),
      Co_LoadGeneric(RefFence::cacheMap),     Co_LoadGeneric(RefFish::cacheMap),
      Co_LoadGeneric(RefBoatData::cacheMap),  Co_LoadGeneric(RefBotData::cacheMap),
      Co_LoadGeneric(RefExtraData::cacheMap), Co_LoadGeneric(RefFishFarmData::cacheMap),
  };
  for (engine::Routine& load : loads) {
    // Owns the load's frame so that stopping Init midway frees it too.
    struct Owned {
      engine::Routine::Handle h;
      ~Owned() { h.destroy(); }
    } owned{load.Release()};
    // A load that is done after its first resume costs no frame. Otherwise Init waits a frame and
    // resumes it again, until pendings is back to 0 and the load ends.
    for (owned.h.resume(); !owned.h.done(); owned.h.resume()) co_await engine::WaitFrame{};
  }
  CheckUpgradeKinds();
  engine::Log::Info("RefDataMgr Init End!!!");
}

// Loading does not empty a map first, so rows whose keys a later text lacks would stay without
// this call. It leaves pendings alone.
void RefDataMgr::ClearAll() {
  RefUnits::cacheMap.Clear();
  RefMap::cacheMap.Clear();
  RefFence::cacheMap.Clear();
  RefFish::cacheMap.Clear();
  RefBoatData::cacheMap.Clear();
  RefBotData::cacheMap.Clear();
  RefExtraData::cacheMap.Clear();
  RefFishFarmData::cacheMap.Clear();
}
