/*
 * Builds one BotInfo per map row, each with one upgrade per bot table row, and turns the levels of
 * two kinds into entries of a bot list. A purchase runs through Upgrade, which extends that list
 * before it announces the change. The code here only adds list entries and takes none away, and
 * both tables have to be loaded before Init.
 */
#include "model/bot_mgr.h"

#include <cmath>

#include "core/analytics_mgr.h"
#include "core/local_save.h"
#include "core/send.h"
#include "model/model_math.h"
#include "model/upgrade_kinds.h"
#include "tables/ref_bot_data.h"
#include "tables/ref_map.h"

namespace {
// Indexed by BotDataType.
constexpr float kCostBase[] = {5.0f, 1.07f, 8.0f, 1.25f};
// Both arrays need an entry for each defined kind, in enum order, because CostAt uses the enum's
// number as the index. The kind numbered 0 costs 400 * 5^2 = 10000 at level 2.
constexpr float kCostFactor[] = {400.0f, 300.0f, 1000.0f, 3000.0f};
}  // namespace

BotData::BotData(BotInfo* owner, const RefBotData* row)
    : LeveledUpgrade(row->BotDataType), botInfo(owner), refBotData(row) {
  LoadLv(row->DefaultLv, 0);
}

std::string BotData::SaveKeyName() const {
  return SaveKey::Fill(SaveKey::BOT_LV, botInfo->MapID(), EnumToName(type));
}

double BotData::ValueAt(BotDataType type, int32_t lv) {
  const float l = static_cast<float>(lv);
  float value = 0;
  switch (type) {
    case BotDataType::Catchers:
    case BotDataType::Delivers:
      value = l;
      break;
    case BotDataType::FishingSpeed:
      // Grows 7% a level: 16 * 1.07 = 17.12 at level 1, which the rounding below makes 17.1.
      value = 16.0f * PowF(1.07f, lv);
      break;
    case BotDataType::DeliversCargo:
      value = 2.0f * l + 6.0f;
      break;
  }
  return RoundHalfEven(static_cast<double>(value), 1);
}

double BotData::CostAt(BotDataType type, int32_t lv) {
  // Has to come before the lookup, since an undefined number would index outside the cost arrays.
  if (!EnumIsDefined(type)) return 0;
  const auto k = static_cast<size_t>(type);
  return RoundHalfEven(static_cast<double>(kCostFactor[k] * PowF(kCostBase[k], lv)), 0);
}

void BotData::Upgrade() {
  if (!BuyNextLv()) return;
  // Goes before the message, so a listener that reads aiList already finds the bot just bought.
  botInfo->RefreshAI();
  Send::SendMsg(SendType::BotUpgrade);
  AnalyticsMgr::DesignEvent("BotUpgrade:" + EnumToName(type) + "_" + std::to_string(m_lv));
}

std::string BotData::GetDesc() const {
  const StatPair v = FormatStatPair(GetValue(), GetValue(m_lv + 1));
  return table_text::Format(refBotData->Desc,
                            {v.current, NextValueText(kNextValuePattern, v.next)});
}

std::string BotData::GetIconStr() const {
  return refBotData->IconStr;
}

BotInfo::BotInfo(const RefMap* map) : refMap(map) {
  for (const auto& entry : RefBotData::cacheMap)
    dataDic.Set(entry.row->BotDataType, std::make_unique<BotData>(this, entry.row.get()));
  // Reads its counts from dataDic, so it must follow the loop. It gives the levels loaded at start
  // their bots without a purchase.
  RefreshAI();
}

int32_t BotInfo::MapID() const {
  return refMap->Index;
}

void BotInfo::RefreshAI() {
  for (const auto& entry : dataDic) {
    const BotDataType kind = entry.key;
    if (kind != BotDataType::Catchers && kind != BotDataType::Delivers) continue;
    const double count = entry.value->GetValue();
    // Numbers run from 0: at value 3 the entries 0, 1 and 2 are asked for, and those already in
    // the list are found again, not doubled.
    for (int32_t i = 0; i < count; ++i) GetBotAIInfo(kind, i);
  }
}

BotAIInfo& BotInfo::GetBotAIInfo(BotDataType type, int32_t index) {
  for (auto& ai : aiList)
    if (ai->type == type && ai->index == index) return *ai;
  // Each entry is its own heap object, so references handed out earlier stay valid when the vector
  // grows.
  aiList.push_back(std::make_unique<BotAIInfo>(this, type, index));
  return *aiList.back();
}

void BotMgr::Init() {
  botDic.Clear();
  ReportMissingKinds<BotDataType>("BotMgr", "botdata", RefBotData::cacheMap,
                                  [](const RefBotData& r) { return r.BotDataType; });
  for (const auto& entry : RefMap::cacheMap)
    botDic.Set(entry.row->Index, std::make_unique<BotInfo>(entry.row.get()));
}
