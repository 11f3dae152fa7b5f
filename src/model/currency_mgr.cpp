#include "model/currency_mgr.h"

#include <cmath>

#include "core/local_save.h"
#include "core/send.h"
#include "platform/log/log.h"

std::string_view EnumMemberName(CurrencyType type) {
  switch (type) {
    case CurrencyType::Coin:
      return "Coin";
    case CurrencyType::FishCoin:
      return "FishCoin";
    case CurrencyType::Diamond:
      return "Diamond";
  }
  return "";
}

double CurrencyMgr::ReadBalance(const char* key) {
  const std::string text = LocalSave::GetString(key, "0");
  const auto value = LocalSave::TextToDouble(text);
  // A NaN or infinite balance would make every later sum and price check meaningless.
  if (value && std::isfinite(*value)) return LocalSave::SaneAmount(key, *value, 0);
  // The saved text stays as it is until the balance is next written, so nothing is lost if a
  // later version can read it.
  engine::Log::Warning("CurrencyMgr: saved balance \"" + std::string(key) + "\" is \"" + text +
                       "\", not a number; using 0");
  return 0;
}

void CurrencyMgr::Init() {
  m_gold = ReadBalance(SaveKey::GOLD);
  m_ledger.Start(m_gold);
  m_fishCoin = ReadBalance(SaveKey::FISH_COIN_KEY);
  m_diamond = ReadBalance(SaveKey::DIAMOND);
}

void CurrencyMgr::SetGold(double value, GoldReason reason) {
  const double old = m_gold;
  m_gold = LocalSave::SaneAmount(SaveKey::GOLD, value, old);
  m_ledger.Note(m_gold - old, reason);
  LocalSave::SetDouble(SaveKey::GOLD, m_gold);
  Send::SendMsg(SendType::GoldChange, {m_gold - old, m_gold});
}

void CurrencyMgr::SetFishCoin(double value) {
  m_fishCoin = LocalSave::SaneAmount(SaveKey::FISH_COIN_KEY, value, m_fishCoin);
  LocalSave::SetDouble(SaveKey::FISH_COIN_KEY, m_fishCoin);
  Send::SendMsg(SendType::FishCoinChange);
}

void CurrencyMgr::SetDiamond(double value) {
  m_diamond = LocalSave::SaneAmount(SaveKey::DIAMOND, value, m_diamond);
  LocalSave::SetDouble(SaveKey::DIAMOND, m_diamond);
  Send::SendMsg(SendType::DiamondChange);
}
