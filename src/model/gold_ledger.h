#pragma once
// Where the gold came from and went, counted since the wallet was loaded. The balance must
// always equal the loaded balance plus what was earned minus what was spent; the soak run checks
// that after every frame, so a payment made behind the wallet's back shows at once.
#include <array>
#include <string_view>

// Why gold changed. Every change of the balance names one.
enum class GoldReason : int {
  Sale,         // fish sold at home
  BotCatch,     // a catcher bot's fish
  BotDelivery,  // fish a deliverer bot sold at home
  FarmCollect,  // coins collected at the fish farm
  Gift,         // a gift's reward
  Exchange,     // fish coins turned into gold
  Upgrade,      // a level bought (boat, bots, farm)
  Set,          // the balance set outright (tools, tests)
  Count
};

std::string_view GoldReasonName(GoldReason reason);

class GoldLedger {
 public:
  // Counting starts again from this balance (the one read from saved progress).
  void Start(double balance);
  // A change of the balance by delta: income when positive, spending when negative.
  void Note(double delta, GoldReason reason);

  double StartBalance() const { return start_; }
  double Earned() const { return earned_; }
  double Spent() const { return spent_; }
  double EarnedBy(GoldReason reason) const { return earnedBy_[Index(reason)]; }
  double SpentBy(GoldReason reason) const { return spentBy_[Index(reason)]; }
  // How many changes of the balance gave this reason.
  int CountBy(GoldReason reason) const { return countBy_[Index(reason)]; }
  // What the balance should be.
  double Expected() const { return start_ + earned_ - spent_; }

 private:
  static size_t Index(GoldReason reason);

  double start_ = 0;
  double earned_ = 0;
  double spent_ = 0;
  std::array<double, static_cast<size_t>(GoldReason::Count)> earnedBy_{};
  std::array<double, static_cast<size_t>(GoldReason::Count)> spentBy_{};
  std::array<int, static_cast<size_t>(GoldReason::Count)> countBy_{};
};
