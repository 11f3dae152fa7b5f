/*
 * Sells equipment levels for fish coins and keeps a boat model level, both per map. ExtraMgr::Init
 * makes one ExtraInfo per map row, which makes one ExtraData per equipment row, and both read
 * their saved levels while being built. The levels belong to a map, but the coins come from the
 * one wallet in CurrencyMgr that all maps share.
 */
#include "model/extra_mgr.h"

#include <cmath>

#include "core/analytics_mgr.h"
#include "core/local_save.h"
#include "core/send.h"
#include "core/sound_mgr.h"
#include "model/currency_mgr.h"
#include "model/model_math.h"
#include "model/model_tip.h"
#include "model/saved_level.h"
#include "model/upgrade_kinds.h"
#include "tables/ref_extra_data.h"
#include "tables/ref_map.h"

ExtraData::ExtraData(ExtraInfo* owner, const RefExtraData* row)
    : extraInfo(owner), refExtraData(row), type(row->ExtraDataType) {
  // SaveKeyName reads extraInfo and type, so the level can be loaded only after the initializer
  // list has set both.
  m_Lv = ReadSavedLevel(SaveKeyName(), 0, 0, kMaxLv);
}

std::string ExtraData::SaveKeyName() const {
  return SaveKey::Fill(SaveKey::EXTRA_LV, extraInfo->MapID(), EnumToName(type));
}

// Saves at once but neither checks the range nor sends a message; Upgrade does both around this
// call.
void ExtraData::SetLv(int32_t lv) {
  m_Lv = lv;
  LocalSave::SetInt(SaveKeyName(), m_Lv);
}

double ExtraData::GetCost(int32_t lv) const {
  if (lv == 0) lv = m_Lv;
  // Halves round to the even number: levels 1, 2 and 3 give 1.5, 2 and 2.5, so each costs 2 fish
  // coins, while level 5 gives 3.5 and costs 4.
  return RoundHalfEven(1.0 + 0.5 * lv, 0);
}

double ExtraData::ValueAt(ExtraDataType type, int32_t lv) {
  const float l = static_cast<float>(lv);
  float value = 0;
  switch (type) {
    case ExtraDataType::Turboengine:
      // The first level gives the base and each further one adds a step: level 3 is 0.4 + 0.27 * 2
      // = 0.94.
      value = 0.4f + 0.27f * (l - 1.0f);
      break;
    case ExtraDataType::Storage:
      value = 5.0f * l;
      break;
    case ExtraDataType::HullHP:
      value = 0.01f * l;
      break;
    case ExtraDataType::StrongThread:
      value = 5.0f * l;
      break;
    case ExtraDataType::Fridge:
      value = 0.02f + 0.012f * (l - 1.0f);
      break;
  }
  // The sums above are done in float; three decimals are enough for the finest step, such as
  // Fridge at level 10 with 0.02 + 0.108 = 0.128, and drop the float noise.
  return RoundHalfEven(static_cast<double>(value), 3);
}

bool ExtraData::IsPercent(ExtraDataType type) {
  return type == ExtraDataType::HullHP || type == ExtraDataType::Fridge;
}

double ExtraData::GetValue(int32_t lv) const {
  if (lv == 0) {
    // An extra not bought yet must not reach the formulas, because some are not 0 at level 0:
    // Turboengine would give 0.4 - 0.27 = 0.13.
    if (m_Lv == 0) return 0;
    lv = m_Lv;
  }
  return ValueAt(type, lv);
}

// Looks at the coins alone; whether the level is already at its top is a separate question, which
// Upgrade asks itself.
bool ExtraData::CanUpgrade() const {
  return GetCost() <= CurrencyMgr::Instance().FishCoin();
}

void ExtraData::Upgrade() {
  const double cost = GetCost();
  if (!CanUpgrade()) {
    ShowModelTip("Not much fish coin");
    return;
  }
  if (m_Lv >= kMaxLv) {
    ShowModelTip("Achieve max level");
    return;
  }
  SoundMgr::Instance().PlaySound("EnterBox");
  // This sends FishCoinChange while m_Lv is still the old level. Listeners that need the new level
  // have to wait for ExtraUpgrade, sent after SetLv has stored it.
  CurrencyMgr::Instance().AddFishCoin(-cost);
  SetLv(m_Lv + 1);
  Send::SendMsg(SendType::ExtraUpgrade);
  AnalyticsMgr::DesignEvent("ExtraUpgrade:" + EnumToName(type) + "_" + std::to_string(m_Lv));
}

std::string ExtraData::ValueText(double value) const {
  return IsPercent(type) ? FormatPercent(value) : FormatGeneral(value);
}

std::string ExtraData::GetDesc() const {
  std::string current = ValueText(GetValue());
  std::string next = m_Lv >= kMaxLv ? std::string("Max") : ValueText(GetValue(m_Lv + 1));
  // Plain numbers are formatted again as a pair. Percentages and the top level keep the texts made
  // above, as there is no level 11 to pair with.
  if (!IsPercent(type) && m_Lv < kMaxLv) {
    const StatPair v = FormatStatPair(GetValue(), GetValue(m_Lv + 1));
    current = v.current;
    next = v.next;
  }
  return table_text::Format(refExtraData->Desc,
                            {current, NextValueText(kNextValueBracketPattern, next)});
}

std::string ExtraData::GetIconStr() const {
  return refExtraData->IconStr;
}

ExtraInfo::ExtraInfo(const RefMap* map) : refMap(map) {
  m_boatModelLv = ReadSavedLevel(SaveKey::PerMap(SaveKey::BOAT_MODEL_LV, MapID()), 1, 1, 2);
  for (const auto& entry : RefExtraData::cacheMap)
    dataDic.Set(entry.row->ExtraDataType, std::make_unique<ExtraData>(this, entry.row.get()));
}

int32_t ExtraInfo::MapID() const {
  return refMap->Index;
}

double ExtraInfo::GetValueOf(ExtraDataType type) const {
  ExtraData* data = GetData(type);
  return data ? data->GetValue() : 0.0;
}

int32_t ExtraInfo::GetCurUpgrades(int32_t& max) const {
  int32_t sum = 0;
  for (const auto& entry : dataDic) sum += entry.value->Lv();
  // The top follows the rows present in the table, not the enum: five rows make 50, four would
  // make 40.
  max = ExtraData::kMaxLv * static_cast<int32_t>(dataDic.size());
  return sum;
}

bool ExtraInfo::CanUpgrade() const {
  int32_t max = 0;
  if (GetCurUpgrades(max) < max) return false;
  if (CurrencyMgr::Instance().Gold() < kModelGoldNeeded) {
    ShowModelTip("Not much cash");
    return false;
  }
  if (CurrencyMgr::Instance().FishCoin() < 0) {
    ShowModelTip("Not much fish coin");
    return false;
  }
  return true;
}

bool ExtraInfo::ModelRaiseReady() const {
  int32_t max = 0;
  return !IsMax() && GetCurUpgrades(max) >= max &&
         CurrencyMgr::Instance().Gold() >= kModelGoldNeeded &&
         CurrencyMgr::Instance().FishCoin() >= 0;
}

void ExtraInfo::Upgrade() {
  if (!CanUpgrade()) return;
  SetBoatModelLv(m_boatModelLv + 1);
  Send::SendMsg(SendType::BoatModelLvUp);
}

double ExtraInfo::GetCost(CurrencyType type) const {
  return type == CurrencyType::Coin ? kModelGoldNeeded : 0;
}

void ExtraInfo::SetBoatModelLv(int32_t lv) {
  m_boatModelLv = lv;
  LocalSave::SetInt(SaveKey::PerMap(SaveKey::BOAT_MODEL_LV, MapID()), m_boatModelLv);
}

void ExtraMgr::Init() {
  botDic.Clear();
  // A kind without a row gets no ExtraData, so GetData returns null for it and GetValueOf falls
  // back to 0.
  ReportMissingKinds<ExtraDataType>("ExtraMgr", "extradata", RefExtraData::cacheMap,
                                    [](const RefExtraData& r) { return r.ExtraDataType; });
  for (const auto& entry : RefMap::cacheMap)
    botDic.Set(entry.row->Index, std::make_unique<ExtraInfo>(entry.row.get()));
}
