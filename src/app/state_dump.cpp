/*
 * Builds the document from the live managers rather than from the store's text. The wallet, grade
 * and tutorial figures come first, then one entry for each row of the map table. Ordered JSON
 * keeps keys as inserted, so the order of the assignments is the order of the output.
 */
#include "app/state_dump.h"

#include <string>

#include "core/local_save.h"
#include "model/boat_mgr.h"
#include "model/bot_mgr.h"
#include "model/currency_mgr.h"
#include "model/extra_mgr.h"
#include "model/fish_farm_mgr.h"
#include "model/grade_mgr.h"
#include "model/map_mgr.h"
#include "model/tutorial_mgr.h"
#include "platform/store/store.h"
#include "tables/data_types.h"
#include "tables/ref_map.h"

namespace {

// Levels of a record's upgrade kinds, by the kinds' member names, in table order.
template <class Dic>
nlohmann::ordered_json LevelsOf(const Dic& dic) {
  // Started as an object because a default JSON value is null: a record without kinds then prints
  // as {} and not null.
  nlohmann::ordered_json levels = nlohmann::ordered_json::object();
  for (const auto& entry : dic) levels[EnumToName(entry.key)] = entry.value->Lv();
  return levels;
}

// Only mapID is certain to be present. A record the managers do not have leaves its keys out, so
// readers must treat boat, extras, bots and farm as optional.
nlohmann::ordered_json DumpMap(int32_t mapID) {
  nlohmann::ordered_json map;
  map["mapID"] = mapID;
  if (const BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(mapID)) {
    map["boat"] = LevelsOf(boat->dataDic);
    map["cargo"] = boat->fishIDList;
    map["cargoLoad"] = boat->CurCapacity;
    map["cargoValue"] = boat->CurCoin;
    map["lastPos"] = {{"x", boat->LastPosX()}, {"z", boat->LastPosZ()}};
  }
  if (const ExtraInfo* extra = ExtraMgr::Instance().GetExtraInfo(mapID)) {
    map["extras"] = LevelsOf(extra->dataDic);
    map["boatModelLv"] = extra->BoatModelLv();
  }
  if (const BotInfo* bots = BotMgr::Instance().GetBotInfo(mapID))
    map["bots"] = LevelsOf(bots->dataDic);
  if (const FishFarmInfo* farm = FishFarmMgr::Instance().GetFishFarmInfo(mapID)) {
    map["farm"] = {{"levels", LevelsOf(farm->dataDic)}, {"coin", farm->CurCoin()}};
  }
  return map;
}

}  // namespace

nlohmann::ordered_json DumpProgressState() {
  nlohmann::ordered_json state;
  const CurrencyMgr& wallet = CurrencyMgr::Instance();
  const GradeMgr& grade = GradeMgr::Instance();
  state["gold"] = wallet.Gold();
  state["fishCoin"] = wallet.FishCoin();
  state["diamond"] = wallet.Diamond();
  state["grade"] = grade.CurGrade();
  state["exp"] = grade.CurExp();
  state["expNeeded"] = grade.m_maxExp;
  state["curMapID"] = MapMgr::Instance().CurMapID();
  state["tutorialID"] = TutorialMgr::Instance().TutorialID();
  // Everything above is what the game holds; this many of its writes the store does not.
  state["unsaved"] = LocalSave::Store() ? LocalSave::Store()->Health().unsaved : 0;
  nlohmann::ordered_json maps = nlohmann::ordered_json::object();
  // JSON keys are text, so map 3 stands under "3" and carries the number 3 again as its mapID.
  for (const auto& entry : RefMap::cacheMap)
    maps[std::to_string(entry.row->Index)] = DumpMap(entry.row->Index);
  state["maps"] = std::move(maps);
  return state;
}
