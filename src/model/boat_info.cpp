/*
 * Keeps one boat for each map, with its upgrades, cargo and last position, read from local save on
 * construction and written back on change. The cargo is the list fishIDList plus two running sums,
 * CurCapacity and CurCoin, which have to change together with it. AddFish, ReduceLastFish and
 * RemoveFish do so and then call SaveFishList, which stores the ids and sends CapacityChange.
 * BoatMgr::Init builds the boats from the map table, so the tables must be loaded before it.
 */
#include <algorithm>

#include "core/local_save.h"
#include "core/send.h"
#include "model/boat_mgr.h"
#include "model/currency_mgr.h"
#include "model/extra_mgr.h"
#include "model/fish_mgr.h"
#include "model/map_mgr.h"
#include "model/model_math.h"
#include "model/upgrade_kinds.h"
#include "platform/log/log.h"
#include "tables/ref_boat_data.h"
#include "tables/ref_fish.h"
#include "tables/ref_map.h"
#include "tables/text_util.h"

namespace {
// Reads the extras of the current map, and gives 0 when it has none, which leaves the boat's own
// value unchanged in the callers.
double CurrentExtraValue(ExtraDataType type) {
  ExtraInfo* extra = ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().CurMapID());
  return extra ? extra->GetValueOf(type) : 0.0;
}
}  // namespace

BoatInfo::BoatInfo(const RefMap* map) : refMap(map) {
  for (const auto& entry : RefBoatData::cacheMap)
    dataDic.Set(entry.row->BoatDataType, std::make_unique<BoatData>(this, entry.row.get()));
  // Must follow the filling of dataDic: the hold's limit comes from the Capacity upgrade, and
  // without its entry the level 1 value of 4 would cut a larger cargo short.
  ReadCargo();
  m_LastPosX = LocalSave::GetFloat(SaveKey::PerMap(SaveKey::LAST_POS_X, MapID()), kStartX);
  m_LastPosZ = LocalSave::GetFloat(SaveKey::PerMap(SaveKey::LAST_POS_Z, MapID()), kStartZ);
}

int32_t BoatInfo::MapID() const {
  return refMap->Index;
}

void BoatInfo::ReadCargo() {
  const std::string key = SaveKey::PerMap(SaveKey::CATCH_FISH_LIST, MapID());
  m_catchFishStr = LocalSave::GetString(key, "");
  if (m_catchFishStr.empty()) return;
  // A damaged piece is dropped alone; the rest of the cargo stays on board. The saved text is
  // rewritten only when the cargo next changes.
  const std::vector<std::string_view> pieces = table_text::Split(m_catchFishStr, ',');
  const double limit = CapacityLimit();
  for (size_t i = 0; i < pieces.size(); ++i) {
    // A hold takes fish while it is below its limit, as in play; more than it can ever hold
    // is damaged data, and thousands of them would take a trailer segment each.
    if (CurCapacity >= limit) {
      engine::Log::Warning("BoatInfo: saved cargo \"" + key + "\" holds " +
                           std::to_string(pieces.size()) + " entries, more than the hold's limit " +
                           "of " + std::to_string(static_cast<int64_t>(limit)) +
                           "; keeping the first " + std::to_string(i));
      break;
    }
    const std::string_view piece = pieces[i];
    const std::optional<int32_t> id = table_text::ParseInt32(piece);
    const RefFish* fish = id ? RefFish::cacheMap.Find(*id) : nullptr;
    if (!fish) {
      engine::Log::Warning("BoatInfo: saved cargo \"" + key + "\" holds \"" + std::string(piece) +
                           "\", which " + (id ? "names no fish" : "is not a fish id") +
                           "; that piece is dropped");
      continue;
    }
    fishIDList.push_back(*id);
    // Only ids are saved, so both sums are rebuilt here from the fish table and FishPriceOf.
    CurCapacity += fish->Capacity;
    CurCoin += FishPriceOf(*id);
  }
}

double BoatInfo::GetValueOf(BoatDataType type) const {
  BoatData* data = GetData(type);
  // A kind with no entry counts as level 1, for example 15.5 for FishingRadius.
  return data ? data->GetValue() : BoatData::ValueAt(type, 1);
}

double BoatInfo::CapacityLimit() const {
  return GetValueOf(BoatDataType::Capacity) + CurrentExtraValue(ExtraDataType::Storage);
}

void BoatInfo::AddFish(int32_t fishID) {
  // The test looks at the hold before the fish goes in, so the last one may overshoot: at 3 of 4,
  // a fish of capacity 2 is taken and makes 5.
  if (CurCapacity >= CapacityLimit()) {
    engine::Log::Error("AddFish full, fish id:" + std::to_string(fishID));
    return;
  }
  const RefFish* fish = RefFish::cacheMap.Find(fishID);
  if (!fish) {
    engine::Log::Error("AddFish: no fish with id " + std::to_string(fishID));
    return;
  }
  fishIDList.push_back(fishID);
  CurCapacity += fish->Capacity;
  CurCoin += FishPriceOf(fishID);
  SaveFishList();
}

// Adjusts the sums only; the caller removes the id and saves. The clamp keeps the coin total from
// dropping below zero when the price differs from the one added.
void BoatInfo::TakeOff(int32_t fishID, double price) {
  if (const RefFish* fish = RefFish::cacheMap.Find(fishID)) CurCapacity -= fish->Capacity;
  CurCoin = std::max(0.0, CurCoin - price);
}

// Sells the fish caught last. price is an output and is cleared first, so an empty hold reports 0.
void BoatInfo::ReduceLastFish(double& price) {
  price = 0;
  if (fishIDList.empty()) return;
  const int32_t id = fishIDList.back();
  price = FishPriceOf(id);
  const RefFish* fish = RefFish::cacheMap.Find(id);
  CurrencyMgr::Instance().AddCoin(price, GoldReason::Sale);
  CurrencyMgr::Instance().AddFishCoin(fish ? fish->FishCoin : 0);
  TakeOff(id, price);
  fishIDList.pop_back();
  SaveFishList();
}

// Takes out one fish per listed id without paying for it, so an id listed twice removes two; ids
// not on board are skipped. list must not be fishIDList itself, because erasing would break the
// loop. Saving once at the end sends a single message.
void BoatInfo::RemoveFish(const std::vector<int32_t>& list) {
  for (int32_t id : list) {
    auto it = std::find(fishIDList.begin(), fishIDList.end(), id);
    if (it == fishIDList.end()) continue;
    fishIDList.erase(it);
    TakeOff(id, FishPriceOf(id));
  }
  SaveFishList();
}

double BoatInfo::GetHP() const {
  // HullHP is a fraction, unlike Storage, which is added as units: health 23 with 0.2 gives 27.6.
  return RoundHalfEven(
      GetValueOf(BoatDataType::Health) * (1.0 + CurrentExtraValue(ExtraDataType::HullHP)), 1);
}

bool BoatInfo::DataCanUpgrade() const {
  for (const auto& entry : dataDic)
    if (entry.value->CanUpgrade()) return true;
  return false;
}

// Writes the comma-separated form that ReadCargo splits, such as "3,3,7". An empty hold gives an
// empty text, which ReadCargo takes as no cargo. The message goes out after the save.
void BoatInfo::SaveFishList() {
  std::string text;
  for (size_t i = 0; i < fishIDList.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(fishIDList[i]);
  }
  SetCatchFishStr(text);
  Send::SendMsg(SendType::CapacityChange);
}

void BoatInfo::SetCatchFishStr(const std::string& text) {
  m_catchFishStr = text;
  LocalSave::SetString(SaveKey::PerMap(SaveKey::CATCH_FISH_LIST, MapID()), m_catchFishStr);
}

void BoatInfo::SetLastPosX(float x) {
  m_LastPosX = x;
  LocalSave::SetFloat(SaveKey::PerMap(SaveKey::LAST_POS_X, MapID()), x);
}

void BoatInfo::SetLastPosZ(float z) {
  m_LastPosZ = z;
  LocalSave::SetFloat(SaveKey::PerMap(SaveKey::LAST_POS_Z, MapID()), z);
}

void BoatMgr::Init() {
  // Clearing destroys the earlier boats, so pointers to them must not be kept across a second
  // Init.
  boatDic.Clear();
  ReportMissingKinds<BoatDataType>("BoatMgr", "boatdata", RefBoatData::cacheMap,
                                   [](const RefBoatData& r) { return r.BoatDataType; });
  for (const auto& entry : RefMap::cacheMap)
    boatDic.Set(entry.row->Index, std::make_unique<BoatInfo>(entry.row.get()));
}
