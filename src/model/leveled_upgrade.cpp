/*
 * Holds the steps of an upgrade purchase that do not depend on the owner's type, so the
 * LeveledUpgrade template needs no currency, sound or save headers.
 */
#include "model/leveled_upgrade.h"

#include "core/local_save.h"
#include "core/sound_mgr.h"
#include "model/currency_mgr.h"
#include "model/model_tip.h"

namespace leveled_upgrade {

bool CanAfford(double cost) {
  return cost <= CurrencyMgr::Instance().Gold();
}

void StoreLevel(const std::string& key, int32_t lv) {
  LocalSave::SetInt(key, lv);
}

bool Pay(double cost, bool affordable, bool atMax) {
  if (!affordable) {
    ShowModelTip("Not much cash");
    return false;
  }
  if (atMax) {
    ShowModelTip("Achieve max level");
    return false;
  }
  SoundMgr::Instance().PlaySound("EnterBox");
  // Takes the gold only; the caller raises and stores the level after true.
  CurrencyMgr::Instance().AddCoin(-cost, GoldReason::Upgrade);
  return true;
}

}  // namespace leveled_upgrade
