#pragma once
// The player's wallet: gold, fish coins and diamonds. Every write is saved and announced at once.
// Affordability is the caller's business; nothing here refuses a payment.
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "model/gold_ledger.h"

enum class CurrencyType : int32_t { Coin = 0, FishCoin = 1, Diamond = 2 };

inline std::string_view EnumTypeName(CurrencyType) {
  return "CurrencyType";
}
std::string_view EnumMemberName(CurrencyType type);

class CurrencyMgr : public Singleton<CurrencyMgr> {
 public:
  void Init();
  void Clear() {}

  double Gold() const { return m_gold; }
  // Every change of the gold balance comes through here and is counted in the ledger.
  void SetGold(double value, GoldReason reason = GoldReason::Set);
  double FishCoin() const { return m_fishCoin; }
  void SetFishCoin(double value);
  double Diamond() const { return m_diamond; }
  void SetDiamond(double value);

  // Negative to pay.
  void AddCoin(double value, GoldReason reason = GoldReason::Set) {
    SetGold(m_gold + value, reason);
  }
  void AddFishCoin(double value) { SetFishCoin(m_fishCoin + value); }
  void AddDiamond(double value) { SetDiamond(m_diamond + value); }

  const GoldLedger& Ledger() const { return m_ledger; }

 private:
  static double ReadBalance(const char* key);

  double m_gold = 0;
  double m_fishCoin = 0;
  double m_diamond = 0;
  GoldLedger m_ledger;
};
