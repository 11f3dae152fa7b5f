/*
 * Checks the player's wallet and grade progress: what each write changes in memory, in local
 * storage, on the message bus and in analytics. Both managers are singletons that load saved
 * values in Init, so a test stores its data first and calls Init afterwards. A BusRecorder is
 * created just before the step under test, which keeps earlier messages out of the comparison.
 * Grade writes follow a fixed order, grade before experience, and observers can see that order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/analytics_mgr.h"
#include "core/local_save.h"
#include "core/send.h"
#include "core/singleton.h"
#include "model/currency_mgr.h"
#include "model/grade_mgr.h"
#include "platform/log/log.h"
#include "platform/store/memory_store.h"
#include "support/bus_recorder.h"
#include "support/progress_fixture.h"

namespace {

using Msg = BusRecorder::Message;
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

using ProgressModelTest = ProgressFixture;

TEST_F(ProgressModelTest, FirstStartHasEmptyWalletAndGradeOne) {
  CurrencyMgr::Instance().Init();
  GradeMgr::Instance().Init();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
  EXPECT_EQ(CurrencyMgr::Instance().FishCoin(), 0.0);
  EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
  EXPECT_EQ(GradeMgr::Instance().CurExp(), 0);
  EXPECT_EQ(GradeMgr::Instance().m_maxExp, 100);
  EXPECT_EQ(GradeMgr::Instance().GetExpProgress(), 0.0f);
}

TEST_F(ProgressModelTest, ExperiencePastTheRequirementRaisesOneGrade) {
  auto& grade = GradeMgr::Instance();
  grade.Init();
  BusRecorder bus;
  // 250 passes the requirement of 100, so the grade rises and 250 - 100 = 150 is carried over. The
  // next requirement is 600.
  grade.SetCurExp(grade.CurExp() + 250);
  EXPECT_EQ(grade.CurGrade(), 2);
  EXPECT_EQ(grade.CurExp(), 150);
  EXPECT_EQ(grade.m_maxExp, 600);
  // Messages carry the change first and then the new value. The experience change is the 250
  // gained, not the 150 left after paying for the grade.
  EXPECT_EQ(bus.Messages(),
            (std::vector<Msg>{{SendType::GradeChange, {"int 1", "int 2"}},
                              {SendType::ExpChange, {"int 250", "int 150", "int 600"}}}));
  EXPECT_EQ(analytics.DesignEvents(), std::vector<std::string>{"LevelUp:2"});
  EXPECT_EQ(LocalSave::GetInt(SaveKey::GRADE, -1), 2);
  EXPECT_EQ(LocalSave::GetInt(SaveKey::EXP, -1), 150);
  EXPECT_FLOAT_EQ(grade.GetExpProgress(), 0.25f);
}

TEST_F(ProgressModelTest, GradeIsSavedBeforeExperienceOnAGradeUp) {
  auto& grade = GradeMgr::Instance();
  grade.Init();
  int savedGradeSeen = -1, savedExpSeen = -1;
  // The listener reads storage while the grade message is being sent, which exposes the state
  // between the two saves.
  Send::RegisterMsg(SendType::GradeChange, BroadcastCallBack(this, "peek", [&](const SendArgs&) {
                      savedGradeSeen = LocalSave::GetInt(SaveKey::GRADE, -1);
                      savedExpSeen = LocalSave::GetInt(SaveKey::EXP, -1);
                    }));
  grade.SetCurExp(120);
  EXPECT_EQ(savedGradeSeen, 2);
  EXPECT_EQ(savedExpSeen, -1);  // not yet written
  // After the call the remainder is stored too: 120 - 100 = 20.
  EXPECT_EQ(LocalSave::GetInt(SaveKey::EXP, -1), 20);
}

TEST_F(ProgressModelTest, AtMostOneGradePerWriteAndTheNextGainChecksAgain) {
  auto& grade = GradeMgr::Instance();
  grade.Init();
  // 800 - 100 leaves 700, which is already above the new requirement of 600, but one write raises
  // the grade only once.
  grade.SetCurExp(grade.CurExp() + 800);
  EXPECT_EQ(grade.CurGrade(), 2);
  EXPECT_EQ(grade.CurExp(), 700);
  EXPECT_EQ(grade.m_maxExp, 600);

  BusRecorder bus;
  // A gain of 1 triggers the pending grade: 701 - 600 = 101. The message still reports a change of
  // 1.
  grade.SetCurExp(grade.CurExp() + 1);
  EXPECT_EQ(grade.CurGrade(), 3);
  EXPECT_EQ(grade.CurExp(), 101);
  EXPECT_EQ(grade.m_maxExp, 3600);
  EXPECT_EQ(bus.Of(SendType::ExpChange),
            (std::vector<Msg>{{SendType::ExpChange, {"int 1", "int 101", "int 3600"}}}));
  EXPECT_EQ(analytics.DesignEvents(), (std::vector<std::string>{"LevelUp:2", "LevelUp:3"}));
}

TEST_F(ProgressModelTest, ExperienceBelowTheRequirementOnlyReportsTheChange) {
  auto& grade = GradeMgr::Instance();
  grade.Init();
  grade.SetCurExp(60);
  BusRecorder bus;
  // 40 - 60 = -20. Lowering experience sends the change and saves it, without touching the grade.
  grade.SetCurExp(40);  // a write may also lower it
  EXPECT_EQ(bus.Messages(),
            (std::vector<Msg>{{SendType::ExpChange, {"int -20", "int 40", "int 100"}}}));
  EXPECT_TRUE(analytics.DesignEvents().empty());
  EXPECT_EQ(LocalSave::GetInt(SaveKey::EXP, -1), 40);
  // Exactly the requirement is enough.
  grade.SetCurExp(100);
  EXPECT_EQ(grade.CurGrade(), 2);
  EXPECT_EQ(grade.CurExp(), 0);
}

TEST_F(ProgressModelTest, WritingTheSameGradeStillSavesSendsAndReports) {
  auto& grade = GradeMgr::Instance();
  LocalSave::SetInt(SaveKey::GRADE, 4);
  grade.Init();
  // Wipes storage after loading, so the grade found there later can only come from the write under
  // test.
  LocalSave::DeleteAll();
  BusRecorder bus;
  grade.SetCurGrade(4);
  // The change is 0, so the write is not skipped when the value stays the same.
  EXPECT_EQ(bus.Messages(), (std::vector<Msg>{{SendType::GradeChange, {"int 0", "int 4"}}}));
  EXPECT_EQ(analytics.DesignEvents(), std::vector<std::string>{"LevelUp:4"});
  EXPECT_EQ(LocalSave::GetInt(SaveKey::GRADE, -1), 4);
  // Lowering works the same way and recomputes the requirement.
  grade.SetCurGrade(1);
  EXPECT_EQ(bus.Messages().back(), (Msg{SendType::GradeChange, {"int -3", "int 1"}}));
  EXPECT_EQ(grade.m_maxExp, 100);
}

TEST_F(ProgressModelTest, RequirementGrowsSixfoldAndSaturatesFromGradeEleven) {
  struct Row {
    int32_t grade;
    int32_t need;
  };
  // The requirement is 100 * 6^(grade - 1). Grade 10 gives 1007769600, which still fits; grade 11
  // would give 6046617600 and is held at the int32_t maximum. The last row covers a grade for
  // which grade - 1 itself lies outside the int32_t range.
  const Row rows[] = {
      {1, 100},
      {2, 600},
      {3, 3600},
      {4, 21600},
      {9, 167961600},
      {10, 1007769600},
      {11, kIntMax},
      {12, kIntMax},
      {100, kIntMax},
      {kIntMax, kIntMax},
      // Below grade 1 the power is a fraction: 100 / 6 truncates to 16.
      {0, 16},
      {-2, 0},
      {std::numeric_limits<int32_t>::min(), 0},
  };
  for (const auto& r : rows) EXPECT_EQ(GradeMgr::MaxExpFor(r.grade), r.need) << r.grade;
}

TEST_F(ProgressModelTest, SaturatedRequirementStillAllowsTheExactMaximum) {
  LocalSave::SetInt(SaveKey::GRADE, 11);
  LocalSave::SetInt(SaveKey::EXP, 5);
  auto& grade = GradeMgr::Instance();
  grade.Init();
  EXPECT_EQ(grade.m_maxExp, kIntMax);
  // One short of the maximum is not enough, so the capped requirement remains a real threshold.
  grade.SetCurExp(kIntMax - 1);
  EXPECT_EQ(grade.CurGrade(), 11);
  // Equality counts as reaching it, leaving 0. Without that, no int32_t value could ever get past
  // grade 11.
  grade.SetCurExp(kIntMax);
  EXPECT_EQ(grade.CurGrade(), 12);
  EXPECT_EQ(grade.CurExp(), 0);
  EXPECT_EQ(grade.m_maxExp, kIntMax);
}

TEST_F(ProgressModelTest, InitReadsSavedGradeAndExperience) {
  LocalSave::SetInt(SaveKey::GRADE, 3);
  LocalSave::SetInt(SaveKey::EXP, 900);
  auto& grade = GradeMgr::Instance();
  // The requirement is worked out from the loaded grade: grade 3 needs 3600, so 900 is a quarter
  // of the way.
  grade.Init();
  EXPECT_EQ(grade.CurGrade(), 3);
  EXPECT_EQ(grade.CurExp(), 900);
  EXPECT_EQ(grade.m_maxExp, 3600);
  EXPECT_FLOAT_EQ(grade.GetExpProgress(), 0.25f);
}

TEST_F(ProgressModelTest, PayingGoldAnnouncesChangeAndNewBalance) {
  auto& wallet = CurrencyMgr::Instance();
  wallet.Init();
  wallet.AddCoin(150);
  BusRecorder bus;
  // Paying is adding a negative amount; the message has the signed change and then the balance,
  // 150 - 100 = 50.
  wallet.AddCoin(-100);
  EXPECT_EQ(wallet.Gold(), 50.0);
  EXPECT_EQ(bus.Messages(),
            (std::vector<Msg>{{SendType::GoldChange, {"double -100", "double 50"}}}));
  EXPECT_EQ(LocalSave::GetString(SaveKey::GOLD, ""), "50");
}

TEST_F(ProgressModelTest, FishCoinsAndDiamondsAreSavedAndAnnouncedWithoutValues) {
  auto& wallet = CurrencyMgr::Instance();
  wallet.Init();
  BusRecorder bus;
  wallet.AddFishCoin(2.5);
  wallet.AddDiamond(7);
  // Setting replaces the 2.5 added before, so the saved text is "1" and not "3.5".
  wallet.SetFishCoin(1);
  EXPECT_EQ(bus.Messages(), (std::vector<Msg>{{SendType::FishCoinChange, {}},
                                              {SendType::DiamondChange, {}},
                                              {SendType::FishCoinChange, {}}}));
  EXPECT_EQ(LocalSave::GetString(SaveKey::FISH_COIN_KEY, ""), "1");
  EXPECT_EQ(LocalSave::GetString(SaveKey::DIAMOND, ""), "7");
  EXPECT_EQ(wallet.Gold(), 0.0);
}

TEST_F(ProgressModelTest, LargeBalanceKeepsFifteenSignificantDigits) {
  auto& wallet = CurrencyMgr::Instance();
  wallet.Init();
  // Saving rounds to fifteen significant digits, so the last two digits of this value are lost in
  // the stored text.
  wallet.SetGold(12345678901234567.0);
  EXPECT_EQ(LocalSave::GetString(SaveKey::GOLD, ""), "1.23456789012346E+16");
  // Drops the live wallet, so the next Init has to read the balance from its text. The old
  // reference must not be used after this.
  SingletonRegistry::ResetAll();
  CurrencyMgr::Instance().Init();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 12345678901234600.0);
}

TEST_F(ProgressModelTest, BalancesReadBackFromTheirSavedText) {
  LocalSave::SetString(SaveKey::GOLD, "1234.5");
  // Exponent notation must be readable, because large balances are saved in that form.
  LocalSave::SetString(SaveKey::FISH_COIN_KEY, "1.5E+20");
  LocalSave::SetString(SaveKey::DIAMOND, "-3");
  auto& wallet = CurrencyMgr::Instance();
  wallet.Init();
  EXPECT_EQ(wallet.Gold(), 1234.5);
  EXPECT_EQ(wallet.FishCoin(), 1.5e20);
  EXPECT_EQ(wallet.Diamond(), -3.0);
}

TEST_F(ProgressModelTest, UnreadableBalanceBecomesZeroButItsTextIsKeptUntilNextWrite) {
  // Besides plain words, this covers a number with trailing letters, spellings of not-a-number and
  // infinity that common parsers accept, and a value too large for a double.
  for (const char* bad : {"abc", "", "12abc", "nan", "inf", "NaN", "Infinity", "1e999"}) {
    SCOPED_TRACE(bad);
    // Each round starts with new singletons and empty storage, and its own log capture keeps the
    // warning count per round.
    SingletonRegistry::ResetAll();
    LocalSave::DeleteAll();
    LocalSave::SetString(SaveKey::GOLD, bad);
    LocalSave::SetString(SaveKey::FISH_COIN_KEY, "8");
    engine::LogCapture log;
    auto& wallet = CurrencyMgr::Instance();
    wallet.Init();
    EXPECT_EQ(wallet.Gold(), 0.0);
    // One unreadable balance must not affect the others.
    EXPECT_EQ(wallet.FishCoin(), 8.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             std::string("saved balance \"Gold\" is \"") + bad + "\""));
    EXPECT_EQ(log.Count("saved balance"), 1);
    // Loading does not overwrite the text it could not read; the first write replaces it, starting
    // from zero: 0 + 5.
    EXPECT_EQ(LocalSave::GetString(SaveKey::GOLD, "?"), bad);
    wallet.AddCoin(5);
    EXPECT_EQ(LocalSave::GetString(SaveKey::GOLD, "?"), "5");
  }
}

TEST_F(ProgressModelTest, WithoutAnalyticsAGradeUpStillWorks) {
  // With no analytics set, the grade write has to skip its report. The fixture's recorder is
  // detached and stays empty.
  AnalyticsMgr::Set(nullptr);
  auto& grade = GradeMgr::Instance();
  grade.Init();
  grade.SetCurExp(100);
  EXPECT_EQ(grade.CurGrade(), 2);
  EXPECT_TRUE(analytics.Events().empty());
}

}  // namespace
