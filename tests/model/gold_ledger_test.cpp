/*
 * Checks that a gold ledger splits changes by sign and reason, and that its expected balance is
 * the start plus income minus spending. The first test drives a ledger directly, while the second
 * goes through the wallet, which has to load the saved balance before changes are booked.
 */
#include "model/gold_ledger.h"

#include <gtest/gtest.h>

#include "core/analytics_mgr.h"
#include "core/local_save.h"
#include "core/singleton.h"
#include "model/currency_mgr.h"
#include "platform/services/analytics.h"
#include "platform/store/memory_store.h"
#include "support/progress_fixture.h"

namespace {

using GoldLedgerTest = ProgressFixture;

}  // namespace

TEST(GoldLedger, CountsIncomeAndSpendingByReason) {
  GoldLedger l;
  l.Start(10);
  l.Note(5, GoldReason::Sale);
  l.Note(7, GoldReason::Sale);
  l.Note(-8, GoldReason::Upgrade);
  // A zero change moves no total but still counts as an entry, so Gift ends with a count of 1.
  l.Note(0, GoldReason::Gift);
  EXPECT_EQ(l.Earned(), 12);
  EXPECT_EQ(l.Spent(), 8);
  EXPECT_EQ(l.Expected(), 14);
  EXPECT_EQ(l.EarnedBy(GoldReason::Sale), 12);
  EXPECT_EQ(l.SpentBy(GoldReason::Upgrade), 8);
  EXPECT_EQ(l.CountBy(GoldReason::Sale), 2);
  EXPECT_EQ(l.CountBy(GoldReason::Gift), 1);
  EXPECT_EQ(l.CountBy(GoldReason::Exchange), 0);
  l.Start(3);
  EXPECT_EQ(l.Earned(), 0);
  EXPECT_EQ(l.CountBy(GoldReason::Sale), 0);
  EXPECT_EQ(l.Expected(), 3);
}

TEST_F(GoldLedgerTest, TheWalletCountsFromTheSavedBalanceAndEveryChange) {
  LocalSave::SetDouble(SaveKey::GOLD, 250);
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  wallet.Init();
  EXPECT_EQ(wallet.Ledger().StartBalance(), 250);
  wallet.AddCoin(40, GoldReason::Sale);
  wallet.AddCoin(-100, GoldReason::Upgrade);
  // The balance is 250 + 40 - 100 = 190 here, so 310 is booked under Set.
  wallet.SetGold(500);  // set outright: counted as the difference
  EXPECT_EQ(wallet.Ledger().EarnedBy(GoldReason::Sale), 40);
  EXPECT_EQ(wallet.Ledger().SpentBy(GoldReason::Upgrade), 100);
  EXPECT_EQ(wallet.Ledger().EarnedBy(GoldReason::Set), 310);
  EXPECT_EQ(wallet.Ledger().Expected(), wallet.Gold());
  EXPECT_EQ(wallet.Gold(), 500);
}
