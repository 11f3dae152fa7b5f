/*
 * Produces coins over time in one farm per map and moves them into the player's gold when
 * collected. FishFarmMgr::OnUpdate is meant to run once per physics step and passes the step to
 * each farm, which adds up the time and produces when its interval is over. Stored coins change
 * through SetCurCoin, which saves and announces them; only the constructor sets them silently from
 * the save. Upgrade levels set both the rate and the ceiling.
 */
#include "model/fish_farm_mgr.h"

#include <cmath>

#include "core/analytics_mgr.h"
#include "core/local_save.h"
#include "core/send.h"
#include "model/currency_mgr.h"
#include "model/model_math.h"
#include "model/upgrade_kinds.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "tables/ref_fish_farm_data.h"
#include "tables/ref_map.h"

FishFarmData::FishFarmData(FishFarmInfo* owner, const RefFishFarmData* row)
    : LeveledUpgrade(row->FishFarmDataType), farmInfo(owner), refFarmData(row) {
  LoadLv(row->DefaultLv, 0);
}

std::string FishFarmData::SaveKeyName() const {
  return SaveKey::Fill(SaveKey::FARM_LV, farmInfo->MapID(), EnumToName(type));
}

double FishFarmData::CostAt(FishFarmDataType type, int32_t lv) {
  switch (type) {
    case FishFarmDataType::Income:
      // Level 0 costs 100 and level 3 costs 200 * 3 + 100 = 700.
      return RoundHalfEven(200.0 * lv + 100.0, 0);
    case FishFarmDataType::Capacity:
      return RoundHalfEven(500.0 * lv, 0);
  }
  return 0;
}

double FishFarmData::ValueAt(FishFarmDataType type, int32_t lv) {
  switch (type) {
    case FishFarmDataType::Income:
      // This is income per minute, as OnUpdate divides it by 60 for each production: level 3 makes
      // 75 a minute.
      return RoundHalfEven(25.0 * lv, 1);
    case FishFarmDataType::Capacity:
      return RoundHalfEven(200.0 * lv, 1);
  }
  return 0;
}

void FishFarmData::Upgrade() {
  if (!BuyNextLv()) return;
  Send::SendMsg(SendType::FishFarmUpgrade);
  AnalyticsMgr::DesignEvent("FishFarmUpgrade:" + EnumToName(type) + "_" + std::to_string(m_lv));
}

std::string FishFarmData::GetDesc() const {
  const StatPair v = FormatStatPair(GetValue(), GetValue(m_lv + 1));
  // At the top level the next value reads "Max" and the current one is paired with itself, so the
  // value of level 11 has no part in the text.
  const std::string next = m_lv >= kMaxLv ? std::string("Max") : v.next;
  const std::string current =
      m_lv >= kMaxLv ? FormatStatPair(GetValue(), GetValue()).current : v.current;
  return table_text::Format(refFarmData->Desc,
                            {current, NextValueText(kNextValueBracketPattern, next)});
}

std::string FishFarmData::GetIconStr() const {
  return refFarmData->IconStr;
}

FishFarmInfo::FishFarmInfo(const RefMap* map) : refMap(map) {
  const std::string key = SaveKey::PerMap(SaveKey::FISH_FARM_COIN, MapID());
  const std::string text = LocalSave::GetString(key, "0");
  const std::optional<double> coin = LocalSave::TextToDouble(text);
  // Text that is no finite number leaves m_coin at 0. The saved text itself stays until SetCurCoin
  // next writes the key.
  if (coin && std::isfinite(*coin)) {
    m_coin = LocalSave::SaneAmount(key, *coin, 0);
  } else {
    engine::Log::Warning("FishFarmInfo: saved coins \"" + key + "\" are \"" + text +
                         "\", not a number; using 0");
  }
  for (const auto& entry : RefFishFarmData::cacheMap)
    dataDic.Set(entry.row->FishFarmDataType, std::make_unique<FishFarmData>(this, entry.row.get()));
}

int32_t FishFarmInfo::MapID() const {
  return refMap->Index;
}

void FishFarmInfo::SetCurCoin(double coin) {
  // Built on the first write and reused after that, so production does not put the same string
  // together each time.
  if (coinKey_.empty()) coinKey_ = SaveKey::PerMap(SaveKey::FISH_FARM_COIN, MapID());
  m_coin = LocalSave::SaneAmount(coinKey_, coin, m_coin);
  LocalSave::SetDouble(coinKey_, m_coin);
  Send::SendMsg(SendType::FishFarmCoinChange);
}

double FishFarmInfo::GetValueOf(FishFarmDataType type) const {
  FishFarmData* data = GetData(type);
  return data ? data->GetValue() : 0.0;
}

float FishFarmInfo::GetProgress() const {
  const double capacity = GetValueOf(FishFarmDataType::Capacity);
  // Without this a farm of capacity 0 would divide 0 by 0 and keep writing 0 every second.
  if (capacity <= 0) return 1.0f;
  return static_cast<float>(m_coin / capacity);
}

void FishFarmInfo::CollectCoin() {
  // The coins have to be added before the farm is emptied, since m_coin is the amount paid.
  // GoldChange therefore goes out while the farm still shows its old coins.
  CurrencyMgr::Instance().AddCoin(m_coin, GoldReason::FarmCollect);
  SetCurCoin(0);
}

void FishFarmInfo::OnUpdate() {
  FishFarmData* income = GetData(FishFarmDataType::Income);
  // Without an income level the timer does not run either, so time spent before the first purchase
  // earns nothing.
  if (!income || income->Lv() <= 0) return;
  const float step = engine::Time::FixedDeltaTime();
  curTime += step;
  if (!StepTimerDue(curTime, refreshTime, step)) return;
  // Restarting before the check for a full farm makes a full one look again once per interval, not
  // at every step.
  curTime = 0;
  // A full farm stops here, which also spares it a save and a message per interval.
  if (GetProgress() >= 1.0f) return;
  const double capacity = GetValueOf(FishFarmDataType::Capacity);
  double coins = m_coin + income->GetValue() / 60.0;
  // Caps the last portion: with capacity 200 and 199.8 stored, level 1 income gives 199.8 + 0.417
  // = 200.217, stored as 200.
  if (coins >= capacity) coins = capacity;
  // The rounded sum is what the next portion builds on: at income level 1, 10 coins become 10.417
  // and are kept as 10.4.
  SetCurCoin(RoundHalfEven(coins, 1));
}

void FishFarmMgr::Init() {
  farmDic.Clear();
  ReportMissingKinds<FishFarmDataType>("FishFarmMgr", "fishfarmdata", RefFishFarmData::cacheMap,
                                       [](const RefFishFarmData& r) { return r.FishFarmDataType; });
  for (const auto& entry : RefMap::cacheMap)
    farmDic.Set(entry.row->Index, std::make_unique<FishFarmInfo>(entry.row.get()));
}

void FishFarmMgr::OnUpdate() {
  for (const auto& entry : farmDic) entry.value->OnUpdate();
}
