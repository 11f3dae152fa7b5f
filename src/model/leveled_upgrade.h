#pragma once
// What every per-map gold upgrade keeps alike: a level up to the owner's GetMax() held in the
// store under the owner's key, its cost and value from the owner's formulas, and buying the next
// level. The owner (Derived) gives SaveKeyName(), GetMax(), CostAt() and ValueAt(), and adds its
// own announcements.
#include <cstdint>
#include <string>

#include "model/saved_level.h"

namespace leveled_upgrade {
bool CanAfford(double cost);
void StoreLevel(const std::string& key, int32_t lv);
// Shows the refusal tip and returns false when gold is short or the level is at its top;
// otherwise plays the purchase sound, takes the gold and returns true.
bool Pay(double cost, bool affordable, bool atMax);
}  // namespace leveled_upgrade

template <typename Derived, typename Kind>
class LeveledUpgrade {
 public:
  int32_t Lv() const { return m_lv; }
  void SetLv(int32_t lv) {
    m_lv = lv;
    leveled_upgrade::StoreLevel(Self().SaveKeyName(), m_lv);
  }
  // Gold for the step from level lv (0: the current level).
  double GetCost(int32_t lv = 0) const { return Derived::CostAt(type, lv == 0 ? m_lv : lv); }
  // The kind's value at level lv (0: the current level).
  double GetValue(int32_t lv = 0) const { return Derived::ValueAt(type, lv == 0 ? m_lv : lv); }
  // Whether the gold covers the next step; the maximum is not looked at.
  bool CanUpgrade() const { return leveled_upgrade::CanAfford(GetCost()); }
  bool IsMax() const { return m_lv >= Self().GetMax(); }

  Kind type{};

 protected:
  explicit LeveledUpgrade(Kind kind) : type(kind) {}

  // Called by the owner once its key is known.
  void LoadLv(int32_t defaultLv, int32_t minLv) {
    m_lv = ReadSavedLevel(Self().SaveKeyName(), defaultLv, minLv, Self().GetMax());
  }
  // Pays and raises one level, or shows why not ("Not much cash" before "Achieve max level");
  // true when the level was raised.
  bool BuyNextLv() {
    if (!leveled_upgrade::Pay(GetCost(), CanUpgrade(), IsMax())) return false;
    SetLv(m_lv + 1);
    return true;
  }

  int32_t m_lv = 0;

 private:
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};
