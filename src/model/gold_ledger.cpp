/*
 * Keeps running totals of gold earned and spent, overall and per reason. Start sets the opening
 * balance and clears the rest, so it belongs before the first Note.
 */
#include "model/gold_ledger.h"

std::string_view GoldReasonName(GoldReason reason) {
  switch (reason) {
    case GoldReason::Sale:
      return "sale";
    case GoldReason::BotCatch:
      return "bot catch";
    case GoldReason::BotDelivery:
      return "bot delivery";
    case GoldReason::FarmCollect:
      return "farm";
    case GoldReason::Gift:
      return "gift";
    case GoldReason::Exchange:
      return "exchange";
    case GoldReason::Upgrade:
      return "upgrade";
    case GoldReason::Set:
      return "set";
    case GoldReason::Count:
      break;
  }
  return "?";
}

size_t GoldLedger::Index(GoldReason reason) {
  auto i = static_cast<size_t>(reason);
  // Count and numbers beyond it are booked under Set, which keeps the array access in range.
  return i < static_cast<size_t>(GoldReason::Count) ? i : static_cast<size_t>(GoldReason::Set);
}

void GoldLedger::Start(double balance) {
  *this = GoldLedger{};
  start_ = balance;
}

void GoldLedger::Note(double delta, GoldReason reason) {
  // Counts changes of 0 too, though they touch no total.
  ++countBy_[Index(reason)];
  if (delta > 0) {
    earned_ += delta;
    earnedBy_[Index(reason)] += delta;
  } else if (delta < 0) {
    // Delta is negative here, so -30 raises the total by 30.
    spent_ -= delta;
    spentBy_[Index(reason)] -= delta;
  }
}
