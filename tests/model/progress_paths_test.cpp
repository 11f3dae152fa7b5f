// The progress model in a running game: purchases with their tips, sounds, messages and
// analytics events, the cargo, farms, fish timers, fences, tutorial and rating prompt, and what
// a restart on the same store reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/local_save.h"
#include "model/boat_mgr.h"
#include "model/bot_mgr.h"
#include "model/currency_mgr.h"
#include "model/extra_mgr.h"
#include "model/fish_farm_mgr.h"
#include "model/fish_mgr.h"
#include "model/grade_mgr.h"
#include "model/map_mgr.h"
#include "model/model_math.h"
#include "model/rate_mgr.h"
#include "model/tutorial_mgr.h"
#include "platform/audio/audio.h"
#include "platform/services/analytics.h"
#include "platform/services/rating.h"
#include "support/bus_recorder.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"
#include "ui/msg_tip_window.h"
#include "ui/window_mgr.h"
#include "world/battle_mgr.h"
#include "world/player_mgr.h"
#include "world/player_view.h"

namespace {

using Msg = BusRecorder::Message;
// The map id is also part of the save keys, as in Boat_101_Capacity_Lv. It shares its number with
// the sardine area below, but the two are looked up in different managers.
constexpr int32_t kMap = 101;
// Fish areas of the shipped table: sardine (price 8, capacity 1, back after 6 s), mackerel
// (price 40, capacity 1), salmon (price 240, capacity 2, one fish coin).
constexpr int32_t kSardine = 101;
constexpr int32_t kMackerel = 103;
constexpr int32_t kSalmon = 105;

// Every test gets a new fixture, and so a newly started harness. The short accessors look the
// object up again on each call and dereference the result at once, so they suit only a map id that
// the managers know.
class ProgressPaths : public ::testing::Test {
 protected:
  void SetUp() override { h.Start(); }

  // The cast is unchecked and relies on the harness engine having registered the recording
  // implementation. The list is returned by value, so a test has to call this again to see events
  // sent later.
  std::vector<std::string> DesignEvents() {
    return static_cast<engine::RecordingAnalytics*>(h.Engine().Get<engine::IAnalytics>())
        ->DesignEvents();
  }
  // This is a running total for the whole harness, so a test takes it before an action and
  // compares the difference afterwards.
  int EnterBoxPlays() {
    return static_cast<engine::NullAudioMixer*>(h.Engine().Get<engine::IAudioMixer>())
        ->CountAudible("EnterBox");
  }
  // Purchases a tenth of a second apart, so the sound's repeat guard lets each one be heard.
  void Later() { h.Frames(7); }

  CurrencyMgr& wallet() { return CurrencyMgr::Instance(); }
  BoatInfo& boat() { return *BoatMgr::Instance().GetBoatInfo(kMap); }
  ExtraInfo& extras() { return *ExtraMgr::Instance().GetExtraInfo(kMap); }
  BotInfo& bots() { return *BotMgr::Instance().GetBotInfo(kMap); }
  FishFarmInfo& farm() { return *FishFarmMgr::Instance().GetFishFarmInfo(kMap); }

  // As a fixture member the harness outlives everything local to a test body, including the bus
  // recorders.
  GameHarness h;
};

TEST_F(ProgressPaths, BoatUpgradeChecksTheGoldFirstThenPaysSavesAndAnnounces) {
  BoatData& capacity = *boat().GetData(BoatDataType::Capacity);
  // One gold below the price of 25, to pin the refusal at its boundary.
  wallet().SetGold(24);
  BusRecorder bus;
  capacity.Upgrade();  // leaving level 1 costs 25
  EXPECT_TRUE(h.log.Contains("Tip: Not much cash"));
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("MsgTipWindow"));
  ASSERT_NE(MsgTipWindow::Instance(), nullptr);
  EXPECT_EQ(MsgTipWindow::Instance()->txtTitle->text, "Not much cash");
  EXPECT_EQ(capacity.Lv(), 1);
  // A refused purchase must be silent on the bus, since any listener would take a message as a
  // real change of gold or level.
  EXPECT_TRUE(bus.Messages().empty());

  // The 30 left over is one short of the next price, 31, which sets up the second refusal below.
  wallet().SetGold(25 + 30);
  bus.Clear();
  const int playsBefore = EnterBoxPlays();
  capacity.Upgrade();
  EXPECT_EQ(capacity.Lv(), 2);
  EXPECT_EQ(wallet().Gold(), 30);
  EXPECT_EQ(EnterBoxPlays(), playsBefore + 1);
  // The default of 0 differs from the expected level, so a key that was never written fails the
  // check.
  EXPECT_EQ(LocalSave::GetInt("Boat_101_Capacity_Lv", 0), 2);
  EXPECT_EQ(bus.Of(SendType::GoldChange).size(), 1u);
  EXPECT_EQ(bus.Of(SendType::BoatUpgrade), (std::vector<Msg>{{SendType::BoatUpgrade, {}}}));
  EXPECT_EQ(DesignEvents().back(), "BoatUpgrade:Capacity_2");

  // The tip from the first refusal is still in the log and would satisfy the next check by itself.
  h.log.Clear();
  capacity.Upgrade();  // leaving level 2 costs 31
  EXPECT_TRUE(h.log.Contains("Tip: Not much cash"));
  // This makes 31, exactly the price: a balance equal to the cost is enough and leaves 0.
  wallet().AddCoin(1);
  capacity.Upgrade();
  EXPECT_EQ(capacity.Lv(), 3);
  EXPECT_EQ(wallet().Gold(), 0);
  EXPECT_EQ(DesignEvents().back(), "BoatUpgrade:Capacity_3");
}

TEST_F(ProgressPaths, AKindAtItsMaximumAnswersCashFirstAndStillCountsAsUpgradable) {
  BoatData& rods = *boat().GetData(BoatDataType::FishingRods);
  rods.SetLv(4);
  // Leaving level 4 costs 7400, so this purchase reaches the maximum of 5 and empties the wallet
  // for the next step.
  wallet().SetGold(7400);
  rods.Upgrade();
  EXPECT_EQ(rods.Lv(), 5);
  EXPECT_TRUE(rods.IsMax());

  h.log.Clear();
  rods.Upgrade();  // gold 0: the cost is not covered
  EXPECT_TRUE(h.log.Contains("Tip: Not much cash"));
  EXPECT_FALSE(h.log.Contains("Tip: Achieve max level"));

  // With every kind full and plenty of gold, DataCanUpgrade still answers true. It therefore
  // cannot be used to tell whether a purchase would succeed; Upgrade makes the check for the
  // maximum itself.
  for (const auto& entry : boat().dataDic) entry.value->SetLv(entry.value->GetMax());
  wallet().SetGold(1e12);
  EXPECT_TRUE(boat().DataCanUpgrade());
  h.log.Clear();
  rods.Upgrade();
  EXPECT_TRUE(h.log.Contains("Tip: Achieve max level"));
  EXPECT_EQ(rods.Lv(), 5);
  // Being at the maximum is found out before anything is paid, so the gold is untouched.
  EXPECT_EQ(wallet().Gold(), 1e12);
}

TEST_F(ProgressPaths, CargoTakesFishWhileTheLoadIsBelowCapacityPlusStorage) {
  BusRecorder bus;
  for (int i = 0; i < 3; ++i) boat().AddFish(kSardine);
  // The check looks at the load before the fish is added, not after. A fish that takes two units
  // may therefore push the load one above the limit.
  boat().AddFish(kSalmon);  // load 3 of 4: accepted, load 5
  EXPECT_EQ(boat().CurCapacity, 5);
  // Load 5 is no longer below 4, so this fish is refused with an error that carries its area id.
  // List, value and saved text stay as they were, and only the four accepted fish send
  // CapacityChange.
  boat().AddFish(kSardine);
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, std::to_string(kSardine)));
  EXPECT_EQ(boat().fishIDList, (std::vector<int32_t>{101, 101, 101, 105}));
  EXPECT_EQ(boat().CurCoin, 3 * 8 + 240);
  EXPECT_EQ(LocalSave::GetString("CatchFishList_101", "?"), "101,101,101,105");
  EXPECT_EQ(bus.Of(SendType::CapacityChange).size(), 4u);

  extras().GetData(ExtraDataType::Storage)->SetLv(1);  // 5 more units: room up to load 9
  // Four of the six sardines take the load from 5 to 9. The last two are refused, because 9 is not
  // below 4 + 5.
  for (int i = 0; i < 6; ++i) boat().AddFish(kSardine);
  EXPECT_EQ(boat().CurCapacity, 9);
}

TEST_F(ProgressPaths, UnloadingPaysTheNewestFishAtTodaysPrice) {
  boat().AddFish(kMackerel);
  boat().AddFish(kSalmon);
  BusRecorder bus;
  // A value no fish can have, so the check shows that the call really wrote its output argument.
  double price = -1;
  boat().ReduceLastFish(price);
  EXPECT_EQ(price, 240);
  // The salmon came on board last and leaves first, paying 240 gold and its one fish coin. Its two
  // units go with it, which takes the load from 3 to 1.
  EXPECT_EQ(wallet().Gold(), 240);
  EXPECT_EQ(wallet().FishCoin(), 1);
  EXPECT_EQ(boat().fishIDList, (std::vector<int32_t>{kMackerel}));
  EXPECT_EQ(boat().CurCapacity, 1);
  EXPECT_EQ(bus.Of(SendType::GoldChange).size(), 1u);
  EXPECT_EQ(bus.Of(SendType::FishCoinChange).size(), 1u);
  EXPECT_EQ(bus.Of(SendType::CapacityChange).size(), 1u);

  // The fridge raises the price after the fish came on board; the value stays at 0, not below.
  extras().GetData(ExtraDataType::Fridge)->SetLv(2);
  // Fridge level 2 adds 3.2%: 40 x 1.032 = 41.28, rounded to one decimal. The cargo value still
  // holds the 40 booked on boarding, so taking off 41.3 would give -1.3 without the floor at 0.
  EXPECT_EQ(FishMgr::Instance().GetAreaInfo(kMackerel)->GetFishPrice(), 41.3);
  boat().RemoveFish({kMackerel});
  EXPECT_EQ(boat().CurCoin, 0);
  EXPECT_TRUE(boat().fishIDList.empty());

  bus.Clear();
  // An empty hold is a valid call: the price is set to 0 and neither the wallet nor the cargo
  // announces anything.
  boat().ReduceLastFish(price);
  EXPECT_EQ(price, 0);
  EXPECT_TRUE(bus.Messages().empty());
}

TEST_F(ProgressPaths, ExtrasArePaidInFishCoinsAndDescribedAsPercentages) {
  ExtraData& fridge = *extras().GetData(ExtraDataType::Fridge);
  EXPECT_EQ(fridge.Lv(), 0);
  EXPECT_EQ(fridge.GetValue(), 0);
  EXPECT_EQ(fridge.GetCost(), 1);
  fridge.Upgrade();
  EXPECT_TRUE(h.log.Contains("Tip: Not much fish coin"));

  // Exactly the price of two levels, 1 for leaving level 0 and 2 for leaving level 1.
  wallet().SetFishCoin(3);
  BusRecorder bus;
  fridge.Upgrade();
  Later();
  fridge.Upgrade();
  EXPECT_EQ(fridge.Lv(), 2);
  EXPECT_EQ(wallet().FishCoin(), 0);
  EXPECT_EQ(fridge.GetValue(), 0.032);
  EXPECT_EQ(LocalSave::GetInt("Extra_101_Fridge_Lv", 0), 2);
  EXPECT_EQ(bus.Of(SendType::ExtraUpgrade).size(), 2u);
  EXPECT_EQ(DesignEvents().back(), "ExtraUpgrade:Fridge_2");
  // The text shows the current level first and the next one in the coloured part: 0.032 becomes
  // 3.2% and level 3, at 0.044, becomes 4.4%.
  EXPECT_NE(fridge.GetDesc().find("3.2%"), std::string::npos) << fridge.GetDesc();
  EXPECT_NE(fridge.GetDesc().find("<color=#2BD069>(4.4%)</color>"), std::string::npos)
      << fridge.GetDesc();

  ExtraData& turbo = *extras().GetData(ExtraDataType::Turboengine);
  // At level 10 there is no next value, so the coloured part reads Max instead.
  turbo.SetLv(10);
  EXPECT_EQ(turbo.GetValue(), 2.83);
  EXPECT_NE(turbo.GetDesc().find("<color=#2BD069>(Max)</color>"), std::string::npos);
  wallet().SetFishCoin(100);
  h.log.Clear();
  turbo.Upgrade();
  EXPECT_TRUE(h.log.Contains("Tip: Achieve max level"));
  EXPECT_EQ(turbo.Lv(), 10);

  extras().GetData(ExtraDataType::HullHP)->SetLv(3);
  // The product is 23.69, and hit points are rounded to one decimal like the other stats.
  EXPECT_EQ(boat().GetHP(), 23.7);  // 23 x 1.03
}

TEST_F(ProgressPaths, ExtraLevelsCostOneToSixFishCoins) {
  ExtraData& storage = *extras().GetData(ExtraDataType::Storage);
  // Without an argument GetCost prices the current level, which is 0 on a fresh start. The ten
  // prices add up to 33 fish coins for filling one kind, and level 10 has none because nothing
  // follows it.
  std::vector<double> costs{storage.GetCost()};  // level 0
  for (int32_t lv = 1; lv <= 9; ++lv) costs.push_back(storage.GetCost(lv));
  EXPECT_EQ(costs, (std::vector<double>{1, 2, 2, 2, 3, 4, 4, 4, 5, 6}));
}

TEST_F(ProgressPaths, DescriptionsShowTheValueAndTheNextOneWrittenAlike) {
  // Whole numbers stay whole; beside a fraction a whole number takes the same one decimal.
  EXPECT_EQ(boat().GetData(BoatDataType::Capacity)->GetDesc(), "4 > <color=#2BD069>5</color>");
  EXPECT_EQ(boat().GetData(BoatDataType::FishingRadius)->GetDesc(),
            "15.5 > <color=#2BD069>16.0</color>");
  // The bots' fishing speed starts at level 1, unlike the catchers, which start at 0. That is why
  // the text begins with 17.1 and not with the level-0 value of 16.
  EXPECT_EQ(bots().GetData(BotDataType::FishingSpeed)->GetDesc(),
            "17.1 > <color=#2BD069>18.3</color>");
  EXPECT_EQ(farm().GetData(FishFarmDataType::Capacity)->GetDesc(),
            "Holds 200 <color=#2BD069>(400)</color>");
  struct Case {
    double current, next;
    const char *currentText, *nextText;
  };
  // The fraction may be on either side: 18 follows 19.1 and becomes 18.0, while 1 follows 0.5 and
  // becomes 1.0. Only when both are whole, as with 9 and 10, is the decimal left out.
  const Case cases[] = {{18, 19.1, "18.0", "19.1"},
                        {30.4, 32.2, "30.4", "32.2"},
                        {9, 10, "9", "10"},
                        {0.5, 1, "0.5", "1.0"}};
  for (const Case& c : cases) {
    StatPair p = FormatStatPair(c.current, c.next);
    EXPECT_EQ(p.current, c.currentText);
    EXPECT_EQ(p.next, c.nextText);
  }
}

TEST_F(ProgressPaths, TheBoatModelRisesOnceEveryExtraIsFullAndFiftyThousandGoldIsHeld) {
  EXPECT_FALSE(extras().CanUpgrade());
  EXPECT_FALSE(h.log.Contains("Tip:"));  // silent while any kind is below 10
  // The boat model needs all five kinds at level 10, which gives the 50 of 50 checked next.
  for (const auto& entry : extras().dataDic) entry.value->SetLv(10);
  int32_t max = 0;
  EXPECT_EQ(extras().GetCurUpgrades(max), 50);
  EXPECT_EQ(max, 50);

  wallet().SetGold(49999);
  extras().Upgrade();
  EXPECT_TRUE(h.log.Contains("Tip: Not much cash"));
  EXPECT_EQ(extras().BoatModelLv(), 1);

  wallet().SetGold(50000);
  BusRecorder bus;
  extras().Upgrade();
  EXPECT_EQ(extras().BoatModelLv(), 2);
  EXPECT_TRUE(extras().IsMax());
  // The 50000 gold is a condition and not a price: the model rises and the balance stays the same.
  EXPECT_EQ(wallet().Gold(), 50000);
  EXPECT_EQ(LocalSave::GetInt("BoatModelLv_101", 0), 2);
  EXPECT_EQ(bus.Of(SendType::BoatModelLvUp).size(), 1u);
}

TEST_F(ProgressPaths, BuyingACatcherAddsItsBotEntry) {
  BotData& catchers = *bots().GetData(BotDataType::Catchers);
  ASSERT_EQ(catchers.Lv(), 0);
  EXPECT_TRUE(bots().aiList.empty());
  // Exactly the price of leaving level 0, so the wallet is empty when the second catcher is tried.
  wallet().SetGold(400);
  BusRecorder bus;
  catchers.Upgrade();
  EXPECT_EQ(catchers.Lv(), 1);
  EXPECT_EQ(wallet().Gold(), 0);
  ASSERT_EQ(bots().aiList.size(), 1u);
  // Each level of a bot kind stands for one bot, and the entry's index counts from 0 within its
  // kind.
  EXPECT_EQ(bots().aiList[0]->type, BotDataType::Catchers);
  EXPECT_EQ(bots().aiList[0]->index, 0);
  EXPECT_EQ(bus.Of(SendType::BotUpgrade).size(), 1u);
  EXPECT_EQ(DesignEvents().back(), "BotUpgrade:Catchers_1");
  // The default of -1 keeps a missing key apart from a saved level of 0.
  EXPECT_EQ(LocalSave::GetInt("Bot_101_Catchers_Lv", -1), 1);

  catchers.Upgrade();  // 2000 gold needed
  EXPECT_TRUE(h.log.Contains("Tip: Not much cash"));
  EXPECT_EQ(bots().aiList.size(), 1u);
}

TEST_F(ProgressPaths, AFarmMakesPointFourCoinsASecondUntilFull) {
  FishFarmInfo& f = farm();
  f.SetCurCoin(0);
  // The farm may already have run while the harness started, so both the coins and the partly
  // elapsed second are cleared to make the step counts below exact.
  f.curTime = 0;
  // Fifty steps of 0.02 s are one second. Income of 25 a minute is 0.41666 a second, which is
  // rounded to 0.4 before it is added.
  for (int step = 0; step < 50; ++step) f.OnUpdate();
  EXPECT_EQ(f.CurCoin(), 0.4);
  for (int step = 0; step < 450; ++step) f.OnUpdate();
  EXPECT_EQ(f.CurCoin(), 4);
  // Another 490 seconds would add 196 to the 4 already there, which lands exactly on the capacity
  // of 200.
  for (int step = 0; step < 50 * 490; ++step) f.OnUpdate();
  EXPECT_EQ(f.CurCoin(), 200);
  EXPECT_EQ(f.GetProgress(), 1.0f);

  BusRecorder bus;
  // Two more seconds on a full farm change nothing, so no coin message may be sent.
  for (int step = 0; step < 100; ++step) f.OnUpdate();
  EXPECT_TRUE(bus.Of(SendType::FishFarmCoinChange).empty());
  f.CollectCoin();
  EXPECT_EQ(wallet().Gold(), 200);
  EXPECT_EQ(f.CurCoin(), 0);
  EXPECT_EQ(LocalSave::GetString("FishFarmCoin_101", "?"), "0");
}

TEST_F(ProgressPaths, AFarmNearlyFullIsCappedAtItsCapacity) {
  FishFarmInfo& f = farm();
  // 50 a minute is 0.8 a second after rounding, so the next payout would reach 200.6 without the
  // cap.
  f.GetData(FishFarmDataType::Income)->SetLv(2);  // 50 a minute
  f.SetCurCoin(199.8);
  f.curTime = 0;
  for (int step = 0; step < 50; ++step) f.OnUpdate();
  EXPECT_EQ(f.CurCoin(), 200);
}

TEST_F(ProgressPaths, FarmUpgradesCostGold) {
  FishFarmData& income = *farm().GetData(FishFarmDataType::Income);
  FishFarmData& capacity = *farm().GetData(FishFarmDataType::Capacity);
  // Both farm kinds start at level 1, so these are the prices of leaving level 1.
  EXPECT_EQ(income.GetCost(), 300);
  EXPECT_EQ(capacity.GetCost(), 500);
  wallet().SetGold(299);
  income.Upgrade();
  EXPECT_TRUE(h.log.Contains("Tip: Not much cash"));
  wallet().SetGold(300);
  BusRecorder bus;
  income.Upgrade();
  EXPECT_EQ(income.Lv(), 2);
  EXPECT_EQ(wallet().Gold(), 0);
  EXPECT_EQ(LocalSave::GetInt("Farm_101_Income_Lv", 0), 2);
  EXPECT_EQ(bus.Of(SendType::FishFarmUpgrade).size(), 1u);
  EXPECT_EQ(DesignEvents().back(), "FishFarmUpgrade:Income_2");
  income.SetLv(10);
  EXPECT_NE(income.GetDesc().find("<color=#2BD069>(Max)</color>"), std::string::npos);
}

TEST_F(ProgressPaths, ACaughtFishComesBackAfterItsRespawnTime) {
  FishAreaInfo& area = *FishMgr::Instance().GetAreaInfo(kSardine);
  ASSERT_EQ(area.fishList.size(), 6u);
  area.fishList[0].BeCatch();
  EXPECT_EQ(area.GetCanUseList().size(), 5u);
  BusRecorder bus;
  // Stops just short of the wait, to show that the fish does not come back early.
  for (int step = 0; step < 440; ++step) area.OnUpdate();  // 8.8 s of 9
  EXPECT_FALSE(area.fishList[0].canUse);
  // Without the restart, the fish would return 0.2 s into the second loop. It must instead stay
  // away for another 8.8 s and come back during the last 20 steps, which end at 9.2 s.
  area.fishList[0].BeCatch();  // caught again: the wait starts over
  for (int step = 0; step < 440; ++step) area.OnUpdate();
  EXPECT_FALSE(area.fishList[0].canUse);
  for (int step = 0; step < 20; ++step) area.OnUpdate();
  EXPECT_TRUE(area.fishList[0].canUse);
  // Two catches but one message, because the first wait never ran to its end.
  EXPECT_EQ(bus.Of(SendType::FishRespawn),
            (std::vector<Msg>{{SendType::FishRespawn, {"int 101"}}}));
}

TEST_F(ProgressPaths, ThePhysicsStepsOfPlayRunTheFarmsAndTheFishTimers) {
  farm().SetCurCoin(0);
  farm().curTime = 0;
  FishInfo& sardine = FishMgr::Instance().GetAreaInfo(kSardine)->fishList[0];
  sardine.BeCatch();
  // The same timers as in the tests above, but driven by the game's own frames instead of direct
  // OnUpdate calls. This shows that they are hooked up while the battle state is Game.
  h.Seconds(8.9);
  EXPECT_FALSE(sardine.canUse);
  h.Seconds(1.1);
  EXPECT_TRUE(sardine.canUse);
  EXPECT_EQ(farm().CurCoin(), 4);  // ten seconds at 0.4 a second
}

TEST_F(ProgressPaths, FencesOpenInOrderAsTheGradeRises) {
  MapInfo& map = *MapMgr::Instance().GetMapInfo(kMap);
  ASSERT_EQ(map.fenceList.size(), 4u);
  for (const FenceInfo& fence : map.fenceList) EXPECT_TRUE(fence.isLock);
  BusRecorder bus;
  // Fence n opens at grade n + 1, so grade 2 opens just the first one.
  GradeMgr::Instance().SetCurGrade(2);
  EXPECT_EQ(bus.Of(SendType::FenceUnlock),
            (std::vector<Msg>{{SendType::FenceUnlock, {"string \"Fence_1\""}}}));
  bus.Clear();
  // Going from 2 to 4 skips grade 3, yet its fence must still open. Both are announced, lowest
  // first.
  GradeMgr::Instance().SetCurGrade(4);
  EXPECT_EQ(bus.Of(SendType::FenceUnlock),
            (std::vector<Msg>{{SendType::FenceUnlock, {"string \"Fence_2\""}},
                              {SendType::FenceUnlock, {"string \"Fence_3\""}}}));
  bus.Clear();
  // Setting the same grade again must not announce fences that are already open.
  GradeMgr::Instance().SetCurGrade(4);
  EXPECT_TRUE(bus.Of(SendType::FenceUnlock).empty());
  // The list counts from 0 and the names from 1, so this is the fourth fence, which grade 4 does
  // not reach.
  EXPECT_TRUE(map.fenceList[3].isLock);
}

TEST_F(ProgressPaths, TheTutorialStepsFromSteeringToUpgrading) {
  TutorialMgr& tutorial = TutorialMgr::Instance();
  EXPECT_EQ(tutorial.TutorialID(), 0);
  EXPECT_TRUE(tutorial.inShow);  // the start of play announced the steering step
  BusRecorder bus;
  // A step is finished only by its own type, so game code may report any action without checking
  // which step is current.
  tutorial.NextTutorial(TutorialType::Upgrade);  // not the step shown
  EXPECT_EQ(tutorial.TutorialID(), 0);

  tutorial.NextTutorial(TutorialType::DragCtrl);
  EXPECT_EQ(tutorial.TutorialID(), 1);
  EXPECT_EQ(LocalSave::GetInt("TutorialID", -1), 1);
  EXPECT_EQ(bus.Of(SendType::TutorialChange).size(), 1u);
  EXPECT_TRUE(bus.Of(SendType::CheckTutorial).empty());  // no gold: nothing affordable
  // The type matches now, but the step has not been announced yet, so it cannot be finished. The
  // player has to be able to afford an upgrade first.
  tutorial.NextTutorial(TutorialType::Upgrade);
  EXPECT_EQ(tutorial.TutorialID(), 1);

  // The change of gold is what triggers the announcement, with no separate call to the tutorial.
  wallet().AddCoin(5);  // the first fishing-speed level costs 5
  EXPECT_EQ(bus.Of(SendType::CheckTutorial),
            (std::vector<Msg>{{SendType::CheckTutorial, {"enumeration TutorialType.Upgrade"}}}));
  tutorial.NextTutorial(TutorialType::Upgrade);
  EXPECT_EQ(tutorial.TutorialID(), 2);
  bus.Clear();
  // Once the upgrade step is done, more gold must not bring its announcement back.
  wallet().AddCoin(100);
  EXPECT_TRUE(bus.Of(SendType::CheckTutorial).empty());
}

TEST_F(ProgressPaths, TheRatingPromptIsOfferedAtGradeTwoOnly) {
  int opened = 0;
  // The hook replaces the opening of the window, so the test can count offers without any UI.
  RateMgr::Instance().openRateWindow = [&] { ++opened; };
  RateMgr::Instance().ShowRateWindow(3);
  EXPECT_EQ(opened, 0);
  RateMgr::Instance().ShowRateWindow(2);
  EXPECT_EQ(opened, 1);
  RateMgr::Instance().ShowRate();
  auto* rating = static_cast<engine::LocalRatingService*>(h.Engine().Get<engine::IRatingService>());
  // There is a single request, made by ShowRate: offering the window does not contact the rating
  // service.
  EXPECT_EQ(rating->Requests(), (std::vector<std::string>{"com.kob.rate.RateUtils.ShowRate"}));
}

TEST_F(ProgressPaths, StartingPlayHandsOverTheCameraAndAnnouncesTheTutorial) {
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
  BusRecorder bus;
  // The harness has already started play before the recorder existed, so the call is repeated to
  // capture its messages.
  BattleMgr::Instance().StartBattle();
  ASSERT_EQ(bus.Of(SendType::SetCamera).size(), 1u);
  EXPECT_NE(bus.Of(SendType::SetCamera)[0].values.at(0).find("Camera"), std::string::npos);
  EXPECT_EQ(bus.Of(SendType::CheckTutorial),
            (std::vector<Msg>{{SendType::CheckTutorial, {"enumeration TutorialType.DragCtrl"}}}));

  bus.Clear();
  // A missing active camera drops just the camera message.
  h.Find("Main Camera")->SetActive(false);
  BattleMgr::Instance().StartBattle();
  EXPECT_TRUE(bus.Of(SendType::SetCamera).empty());
  EXPECT_EQ(bus.Of(SendType::CheckTutorial).size(), 1u);  // the rest still runs
}

// Two runs on one data folder.
class Restart : public ::testing::Test {
 protected:
  // The harness is handed out by pointer so that a test can end the first run by closing a scope
  // before the second starts. The game's managers are reached through global instances, so two
  // runs must not overlap.
  std::unique_ptr<GameHarness> Run() {
    GameHarness::Config c;
    c.dataDir = dir.path();
    auto h = std::make_unique<GameHarness>(c);
    h->Start();
    return h;
  }
  // As a member the folder outlives both harnesses, which are local to the test body.
  TempDir dir;
};

TEST_F(Restart, SavedProgressIsReadBack) {
  {
    auto h = Run();
    // The upgrade takes 25, so 400 is the balance to find after the restart.
    CurrencyMgr::Instance().SetGold(25 + 400);
    BoatMgr::Instance().GetBoatInfo(kMap)->GetData(BoatDataType::Capacity)->Upgrade();
    BotMgr::Instance().GetBotInfo(kMap)->GetData(BotDataType::Delivers)->SetLv(3);
    ExtraMgr::Instance().GetExtraInfo(kMap)->GetData(ExtraDataType::Storage)->SetLv(4);
    FishFarmMgr::Instance().GetFishFarmInfo(kMap)->SetCurCoin(12.4);
    BoatInfo& boat = *BoatMgr::Instance().GetBoatInfo(kMap);
    boat.AddFish(kMackerel);
    boat.AddFish(kMackerel);
    // The load is 2 before the salmon and 4 after it, which fills the hold without a refusal.
    boat.AddFish(kSalmon);
    boat.SetLastPosX(3.5f);
    boat.SetLastPosZ(-7.25f);
    // The position is in the store as soon as it is set, before the run ends.
    EXPECT_EQ(LocalSave::GetFloat("LastPosX_101", 0), 3.5f);
    EXPECT_EQ(LocalSave::GetFloat("LastPosZ_101", 0), -7.25f);
    // Quitting saves where the boat is, so it goes there too.
    PlayerMgr::Instance().player->SetTargetPos({3.5f, 0, -7.25f}, true);
    TutorialMgr::Instance().NextTutorial(TutorialType::DragCtrl);
  }
  auto h = Run();
  BoatInfo& boat = *BoatMgr::Instance().GetBoatInfo(kMap);
  EXPECT_EQ(boat.GetData(BoatDataType::Capacity)->Lv(), 2);
  EXPECT_EQ(boat.fishIDList, (std::vector<int32_t>{kMackerel, kMackerel, kSalmon}));
  EXPECT_EQ(boat.CurCapacity, 4);
  EXPECT_EQ(boat.CurCoin, 40 + 40 + 240);
  EXPECT_EQ(boat.LastPosX(), 3.5f);
  EXPECT_EQ(boat.LastPosZ(), -7.25f);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 400);
  EXPECT_EQ(ExtraMgr::Instance().GetExtraInfo(kMap)->GetData(ExtraDataType::Storage)->Lv(), 4);
  EXPECT_EQ(FishFarmMgr::Instance().GetFishFarmInfo(kMap)->CurCoin(), 12.4);
  EXPECT_EQ(TutorialMgr::Instance().TutorialID(), 1);
  BotInfo& bots = *BotMgr::Instance().GetBotInfo(kMap);
  // Only the level was set, and the three entries are built from it again on loading, numbered
  // from 0.
  ASSERT_EQ(bots.aiList.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(bots.aiList[static_cast<size_t>(i)]->type, BotDataType::Delivers);
    EXPECT_EQ(bots.aiList[static_cast<size_t>(i)]->index, i);
  }
}

TEST_F(Restart, FencesBelowTheSavedGradeAreOpenAtOnce) {
  {
    auto h = Run();
    // Grade 3 covers the fences for grades 2 and 3. The third needs grade 4 and stays locked after
    // the restart.
    GradeMgr::Instance().SetCurGrade(3);
  }
  auto h = Run();
  const MapInfo& map = *MapMgr::Instance().GetMapInfo(kMap);
  EXPECT_FALSE(map.fenceList[0].isLock);
  EXPECT_FALSE(map.fenceList[1].isLock);
  EXPECT_TRUE(map.fenceList[2].isLock);
}

TEST_F(Restart, DamagedSavedValuesAreReportedAndTheRestPlays) {
  {
    auto h = Run();
    // Two good entries around one that is not a number and one that names no fish area. A bad
    // entry must cost only itself, not the rest of the list.
    LocalSave::SetString("CatchFishList_101", "103,x,999,105");
    LocalSave::SetInt("CurMapID", 999);
    LocalSave::SetInt("Boat_101_FishingRods_Lv", 77);
    LocalSave::SetString("FishFarmCoin_101", "lots");
  }
  auto h = Run();
  // Goes through the current map id on purpose: the saved 999 has no boat, so a null here would
  // mean that the fallback failed.
  BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID());
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ(MapMgr::Instance().CurMapID(), kMap);
  EXPECT_EQ(boat->fishIDList, (std::vector<int32_t>{kMackerel, kSalmon}));
  // Load is worked out from the fish that were kept, 1 + 2, and not from the four saved entries.
  EXPECT_EQ(boat->CurCapacity, 3);
  // A level beyond the limit is pulled back to the maximum of 5 and not reset to the start.
  EXPECT_EQ(boat->GetData(BoatDataType::FishingRods)->Lv(), 5);
  EXPECT_EQ(FishFarmMgr::Instance().GetFishFarmInfo(kMap)->CurCoin(), 0);
  EXPECT_TRUE(h->log.Contains(engine::LogLevel::Warning, "\"x\""));
  EXPECT_TRUE(h->log.Contains(engine::LogLevel::Warning, "\"999\""));
  EXPECT_TRUE(h->log.Contains(engine::LogLevel::Warning, "CurMapID"));
  EXPECT_TRUE(h->log.Contains(engine::LogLevel::Warning, "Boat_101_FishingRods_Lv"));
  EXPECT_TRUE(h->log.Contains(engine::LogLevel::Warning, "FishFarmCoin_101"));
}

TEST(DamagedTables, AKindListedTwiceUsesTheLaterRowAndAMissingKindPlaysAtItsStart) {
  namespace fs = std::filesystem;
  // The table is damaged in a copy, so the shipped content stays intact. It is declared before the
  // harness and therefore removed after it.
  TempDir content;
  fs::copy(fs::path(TIDECATCH_SOURCE_DIR) / "content", content.path(), fs::copy_options::recursive);
  // The stream is a temporary that replaces the copied table and closes at the end of the
  // statement, so the rows are on disk before the harness reads them.
  std::ofstream(content / "refdata/boatdata.tsv")
      << "Boat upgrades\n"
         "Index\tBoatDataType\tIconStr\tDesc\n"
         "1\tFishSpeed\ticonFishSpeed\tFishing speed {0} > {1}\n"
         "2\tCapacity\ticonCapacity\tCargo space {0} > {1}\n"
         "3\tFishingRods\ticonFishingRods\tFishing rods {0} > {1}\n"
         "4\tGroupFishing\ticonGroupFishing\tGroup fishing {0} > {1}\n"
         "5\tBoatSpeed\ticonBoatSpeed\tBoat speed {0} > {1}\n"
         "6\tFishingRadius\ticonFishingRadius\tFishing radius {0} > {1}\n"
         "7\tCapacity\ticonCapacity2\tHold {0} > {1}\n";
  GameHarness::Config c;
  c.contentDir = content.path();
  GameHarness h(c);
  h.Start();
  BoatInfo& boat = *BoatMgr::Instance().GetBoatInfo(kMap);
  // Seven rows with Capacity twice leave six kinds.
  ASSERT_EQ(boat.dataDic.size(), 6u);
  EXPECT_EQ(boat.dataDic.begin()[1].key, BoatDataType::Capacity);  // the first row's place
  EXPECT_EQ(boat.GetData(BoatDataType::Capacity)->GetIconStr(), "iconCapacity2");
  // Callers of GetData have to expect null for a kind without a row. GetHP copes with that by
  // using the value of level 1.
  EXPECT_EQ(boat.GetData(BoatDataType::Health), nullptr);
  EXPECT_EQ(boat.GetHP(), 23);  // the level-1 hull
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "kind Capacity is listed again"));
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Warning, "has no row for Health"));
}

}  // namespace
