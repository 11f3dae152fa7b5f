/*
 * Gives the value and cost of each boat upgrade kind as a formula of its level, and handles the
 * purchase and texts of one kind on one boat. The table row supplies the kind, description and
 * icon, while the numbers come from the formulas here.
 */
#include <cmath>

#include "core/analytics_mgr.h"
#include "core/local_save.h"
#include "core/send.h"
#include "model/boat_mgr.h"
#include "model/model_math.h"
#include "tables/ref_boat_data.h"
#include "tables/text_util.h"

BoatData::BoatData(BoatInfo* owner, const RefBoatData* row)
    : LeveledUpgrade(row->BoatDataType), boatInfo(owner), refBoatData(row) {
  LoadLv(1, 1);
}

std::string BoatData::SaveKeyName() const {
  // The key is filled with the map id and the kind's name, so levels are kept apart by map and by
  // kind.
  return SaveKey::Fill(SaveKey::BOAT_LV, boatInfo->MapID(), EnumToName(type));
}

int32_t BoatData::MaxOf(BoatDataType type) {
  return type == BoatDataType::FishingRods ? 5 : 50;
}

double BoatData::ValueAt(BoatDataType type, int32_t lv) {
  const float l = static_cast<float>(lv);
  float value = 0;
  switch (type) {
    case BoatDataType::FishSpeed:
      // The exponent lv - 1 makes 16 the value at level 1. Level 3 gives 16 * 1.06 * 1.06 = 17.98,
      // rounded to 18.0 below.
      value = 16.0f * PowF(1.06f, lv - 1);
      break;
    case BoatDataType::Capacity:
      value = l + 3.0f;
      break;
    case BoatDataType::FishingRods:
    case BoatDataType::GroupFishing:
      value = l;
      break;
    case BoatDataType::BoatSpeed:
      value = l + 15.0f;
      break;
    case BoatDataType::FishingRadius:
      value = 15.0f + 0.5f * l;
      break;
    case BoatDataType::Health:
      value = 3.0f * l + 20.0f;
      break;
  }
  return RoundHalfEven(static_cast<double>(value), 1);
}

double BoatData::CostAt(BoatDataType type, int32_t lv) {
  double cost = 0;
  switch (type) {
    case BoatDataType::FishSpeed:
      cost = lv < 2 ? 5.0 : static_cast<double>(18.0f * PowF(1.1f, lv - 2)) + 5.0;
      break;
    case BoatDataType::Capacity:
      cost = 25.0f * PowF(1.25f, lv - 1);
      break;
    case BoatDataType::FishingRods:
      // Level 1 is a case of its own, as the formula would give about 467 there instead of 200.
      // Levels 2 and 3 cost 1000 and 2600.
      cost = lv < 2 ? 200.0 : static_cast<double>(800.0f * PowF(3.0f, lv - 2)) + 200.0;
      break;
    case BoatDataType::GroupFishing:
      cost = 6000.0f * PowF(12.5f, lv - 1);
      break;
    case BoatDataType::BoatSpeed:
      cost = 24.0f * PowF(1.2f, lv - 1);
      break;
    case BoatDataType::FishingRadius:
      cost = 80.0f * PowF(1.15f, lv - 1);
      break;
    case BoatDataType::Health:
      cost = 520.0f * PowF(1.3f, lv - 1);
      break;
  }
  return RoundHalfEven(cost, 0);
}

void BoatData::Upgrade() {
  // A refused purchase sends neither the message nor the analytics event. The level in the event
  // is read after the purchase.
  if (!BuyNextLv()) return;
  Send::SendMsg(SendType::BoatUpgrade);
  AnalyticsMgr::DesignEvent("BoatUpgrade:" + EnumToName(type) + "_" + std::to_string(m_lv));
}

std::string BoatData::GetDesc() const {
  const StatPair v = FormatStatPair(GetValue(), GetValue(m_lv + 1));
  return table_text::Format(refBoatData->Desc,
                            {v.current, NextValueText(kNextValuePattern, v.next)});
}

std::string BoatData::GetIconStr() const {
  return refBoatData->IconStr;
}
