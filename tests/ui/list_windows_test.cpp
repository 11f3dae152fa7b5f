/*
 * Drives the list windows (boat upgrades, extras, bots, fish farm, exchange) through a started
 * game, tapping real buttons and reading back texts, sprites and fills by scene path. A typical
 * test sets levels or currency on the model singletons, opens a window, taps a row, then compares
 * the row with what the model now reports, so expected prices come from the model instead of being
 * copied here. A BusRecorder is created just before the tap where the messages it causes are
 * counted. The later tests keep a window open while gold or farm stock changes, to prove that the
 * rows listen. The last test needs no game and checks only the wording of the player-facing names.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/ac_num_mgr.h"
#include "model/boat_mgr.h"
#include "model/bot_mgr.h"
#include "model/currency_mgr.h"
#include "model/extra_mgr.h"
#include "model/fish_farm_mgr.h"
#include "model/map_mgr.h"
#include "support/bus_recorder.h"
#include "ui/bots_shop_window.h"
#include "ui/exchanger_window.h"
#include "ui/extra_upgrade_window.h"
#include "ui/fish_farm_window.h"
#include "ui/upgrade_names.h"
#include "ui/upgrade_window.h"
#include "ui_play.h"

namespace {

// Each test gets a freshly started game. The harness is declared before the UI driver because the
// driver is built from a reference to it, and members are built in declaration order.
struct ListWindows : ::testing::Test {
  GameHarness h;
  UiPlay ui{h};
  void SetUp() override { h.Start(); }
  // Looks the boat up again on each call, by the map that is current at that moment. The result is
  // dereferenced unchecked, so the map must have boat data.
  BoatInfo& Boat() { return *BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID()); }
  FishFarmInfo& Farm() {
    return *FishFarmMgr::Instance().GetFishFarmInfo(MapMgr::Instance().CurMapID());
  }
  // Builds the path of a copied row from the pattern's path and a zero-based index: "bgList" with
  // 3 gives "bgList_3".
  static std::string Row(const std::string& list, int i) { return list + "_" + std::to_string(i); }
};

const std::string kBoatRows = "Win_UpgradeWindow/Scroll/layout/bgList";
const std::string kExtraRows = "Win_ExtraUpgradeWindow/Root/Scroll/layout/bgList";
const std::string kBotRows = "Win_BotsShopWindow/Root/Scroll/layout/bgList";
const std::string kFarmRows = "Win_FishFarmWindow/Root/Scroll/layout/bgList";
// The offers are rows too, but their pattern's own name already ends in "_1", so the first offer
// is found at "bgList_1_0".
const std::string kOffers = "Win_ExchangerWindow/Root/Scroll/layout/bgList_1";

}  // namespace

TEST_F(ListWindows, TheUpgradeWindowShowsOneRowPerBoatPropertyInTableOrder) {
  ui.Open<UpgradeWindow>();
  // The path lookup yields null for an inactive object, which is how these tests tell hidden from
  // shown.
  EXPECT_EQ(ui.Find(kBoatRows), nullptr) << "the pattern row stays hidden";
  int i = 0;
  // The row index advances with the table, so a row drawn out of order fails on its title.
  for (const auto& entry : Boat().dataDic) {
    std::string row = Row(kBoatRows, i++);
    // Asserted so that a missing row ends the test here, before its children are read.
    ASSERT_NE(ui.Find(row), nullptr) << row;
    EXPECT_EQ(ui.Text(row + "/txtTitle"), PlayerName(entry.key));
    EXPECT_EQ(ui.Text(row + "/txtDesc"), entry.value->GetDesc());
    EXPECT_EQ(ui.Text(row + "/txtLevel"), "Level 1");
    // The price is asked for by the level already held: GetCost(1) is what going from level 1 to
    // level 2 costs.
    EXPECT_EQ(ui.Text(row + "/btnUpgrade/Text"),
              AcNumMgr::ACNum(entry.value->GetCost(1), false, 3));
    EXPECT_EQ(ui.Sprite(row + "/btnUpgrade"), "btnUnable@2x") << "no gold yet";
    EXPECT_EQ(ui.Sprite(row + "/iconBg/icon"), entry.value->GetIconStr());
  }
  // Pins the table size, since the loop would also pass over an empty or shortened table.
  EXPECT_EQ(i, 7);
  EXPECT_EQ(ui.Find(Row(kBoatRows, 7)), nullptr);
}

TEST_F(ListWindows, BuyingABoatUpgradeWithEnoughGoldRedrawsTheRowAtOnce) {
  CurrencyMgr::Instance().SetGold(1000);
  ui.Open<UpgradeWindow>();
  // Kept as a reference into the model, so the level read after the tap is the live one.
  BoatData& first = *Boat().dataDic.begin()->value;
  double cost = first.GetCost(1);
  // Guards the setup: were the price above 1000, the tap would be refused and the checks below
  // would fail for a misleading reason.
  ASSERT_LE(cost, 1000);
  EXPECT_EQ(ui.Sprite(Row(kBoatRows, 0) + "/btnUpgrade"), "btnUpgrade@2x 1");
  // Starts recording only after the window is open, leaving just the messages that the tap causes.
  BusRecorder bus;
  EXPECT_TRUE(ui.Tap(Row(kBoatRows, 0) + "/btnUpgrade"));
  EXPECT_EQ(first.Lv(), 2);
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 1000 - cost);
  EXPECT_EQ(bus.Of(SendType::BoatUpgrade).size(), 1u);
  EXPECT_EQ(ui.Text(Row(kBoatRows, 0) + "/txtLevel"), "Level 2");
  // At level 2 the button must already quote the price of the step to level 3.
  EXPECT_EQ(ui.Text(Row(kBoatRows, 0) + "/btnUpgrade/Text"),
            AcNumMgr::ACNum(first.GetCost(2), false, 3));
}

TEST_F(ListWindows, TooLittleGoldShowsTheTipAndChangesNothing) {
  ui.Open<UpgradeWindow>();
  BoatData& first = *Boat().dataDic.begin()->value;
  BusRecorder bus;
  // Tap still succeeds although the button wears its "unable" face: the button stays live, and the
  // refusal comes from the purchase itself.
  EXPECT_TRUE(ui.Tap(Row(kBoatRows, 0) + "/btnUpgrade"));
  EXPECT_TRUE(h.log.Contains("Tip: Not much cash"));
  EXPECT_EQ(ui.Text("Win_MsgTipWindow/imgBG/txtTitle"), "Not much cash");
  EXPECT_EQ(first.Lv(), 1);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
  // A refused purchase must stay silent on the bus as well, or listeners would react to an upgrade
  // that never happened.
  EXPECT_TRUE(bus.Of(SendType::BoatUpgrade).empty());
  EXPECT_EQ(ui.Text(Row(kBoatRows, 0) + "/txtLevel"), "Level 1");
}

TEST_F(ListWindows, RowsAreKeptAndReusedWhenTheWindowOpensAgain) {
  ui.Open<UpgradeWindow>();
  engine::SceneObject* row0 = ui.Find(Row(kBoatRows, 0));
  EXPECT_TRUE(ui.Tap("Win_UpgradeWindow/Root/Panel/btnClose"));
  // Leaves half a second of play for the window to close before its state is read.
  h.Seconds(0.5);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("UpgradeWindow"));
  CurrencyMgr::Instance().SetGold(1000);
  ui.Open<UpgradeWindow>();
  // Comparing addresses proves that the same scene object came back, which equal texts could not
  // show.
  EXPECT_EQ(ui.Find(Row(kBoatRows, 0)), row0);
  // An eighth row here would mean that reopening had appended copies instead of filling the seven
  // it has.
  EXPECT_EQ(ui.Find(Row(kBoatRows, 7)), nullptr);
  EXPECT_EQ(ui.Sprite(Row(kBoatRows, 0) + "/btnUpgrade"), "btnUpgrade@2x 1");
  // One tap buys one level: the handler was not added twice by the reopening.
  ui.Tap(Row(kBoatRows, 0) + "/btnUpgrade");
  EXPECT_EQ(Boat().dataDic.begin()->value->Lv(), 2);
}

TEST_F(ListWindows, TheBlackMarketListsTheExtrasAndTheModelBar) {
  ui.Open<ExtraUpgradeWindow>();
  ExtraInfo& info = *ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().CurMapID());
  int i = 0;
  for (const auto& entry : info.dataDic) {
    std::string row = Row(kExtraRows, i++);
    EXPECT_EQ(ui.Text(row + "/txtTitle"), PlayerName(entry.key));
    // Extras start at level 0, unlike boat properties, which start at level 1.
    EXPECT_EQ(ui.Text(row + "/txtLevel"), "Level 0");
  }
  EXPECT_EQ(i, 5);
  // Filled in by GetCurUpgrades as an out parameter, while the return value is the number of
  // levels bought so far.
  int32_t max = 0;
  EXPECT_EQ(info.GetCurUpgrades(max), 0);
  EXPECT_EQ(ui.Text("Win_ExtraUpgradeWindow/Root/boats/fillBg/txtUpgrades"),
            "0/" + std::to_string(max));
  EXPECT_FLOAT_EQ(ui.Fill("Win_ExtraUpgradeWindow/Root/boats/fillBg/fill"), 0);
  EXPECT_NE(ui.Find("Win_ExtraUpgradeWindow/Root/boats/btnUpgrade"), nullptr);

  // With no fish coins yet, the first tap must be refused, and the tip names fish coins because
  // extras are not paid for in gold.
  ui.Tap(Row(kExtraRows, 0) + "/btnUpgrade");
  EXPECT_TRUE(h.log.Contains("Tip: Not much fish coin"));
  CurrencyMgr::Instance().SetFishCoin(1000);
  ui.Tap(Row(kExtraRows, 0) + "/btnUpgrade");
  EXPECT_EQ(info.dataDic.begin()->value->Lv(), 1);
  EXPECT_EQ(ui.Text(Row(kExtraRows, 0) + "/txtLevel"), "Level 1");
  // One purchase moves the counter from 0 to 1 while the total stays as it was.
  EXPECT_EQ(ui.Text("Win_ExtraUpgradeWindow/Root/boats/fillBg/txtUpgrades"),
            "1/" + std::to_string(max));
}

TEST_F(ListWindows, ExtrasAtTheTopShowMaxAndAFullBarAndTheRefusedModelTapStillCloses) {
  ExtraInfo& info = *ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().CurMapID());
  // Sets the levels directly, without paying, so the bar is full while the player still has no
  // gold.
  for (const auto& entry : info.dataDic) entry.value->SetLv(10);
  ui.Open<ExtraUpgradeWindow>();
  EXPECT_EQ(ui.Text(Row(kExtraRows, 0) + "/btnUpgrade/Text"), "Max");
  EXPECT_FLOAT_EQ(ui.Fill("Win_ExtraUpgradeWindow/Root/boats/fillBg/fill"), 1);
  // Full extras alone do not enable the model button; the gold for the raise is missing as well.
  EXPECT_EQ(ui.Sprite("Win_ExtraUpgradeWindow/Root/boats/btnUpgrade"), "btnUnable@2x");
  // Only a tap may show a tip: opening the window and redrawing it as gold comes in (bots and
  // the farm earn while it is open) say nothing.
  for (int i = 0; i < 5; ++i) CurrencyMgr::Instance().AddCoin(10);
  h.Frames(2);
  EXPECT_FALSE(h.log.Contains("Tip:"));
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("MsgTipWindow"));
  ui.Tap("Win_ExtraUpgradeWindow/Root/boats/btnUpgrade");
  // The count is exact, so a second tip from the same tap would fail here too.
  EXPECT_EQ(h.log.Count("Tip: Not much cash"), 1);
  EXPECT_EQ(info.BoatModelLv(), 1);
  // The window closes after a model tap even when the raise was refused.
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("ExtraUpgradeWindow"));
}

TEST_F(ListWindows, WithTheExtrasDoneAndTheGoldThereTheModelButtonOffersTheRaiseOnce) {
  ExtraInfo& info = *ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().CurMapID());
  for (const auto& entry : info.dataDic) entry.value->SetLv(10);
  // Exactly the needed amount, so a comparison that demanded more than the threshold would fail
  // here.
  CurrencyMgr::Instance().SetGold(ExtraInfo::kModelGoldNeeded);
  ui.Open<ExtraUpgradeWindow>();
  EXPECT_EQ(ui.Sprite("Win_ExtraUpgradeWindow/Root/boats/btnUpgrade"), "btnUpgrade@2x 1");
  ui.Tap("Win_ExtraUpgradeWindow/Root/boats/btnUpgrade");
  EXPECT_EQ(info.BoatModelLv(), 2);
  EXPECT_FALSE(info.ModelRaiseReady()) << "the one raise there is has been made";
  ui.Open<ExtraUpgradeWindow>();
  // With no further raise to offer, the button is hidden altogether instead of being drawn as
  // unable.
  EXPECT_EQ(ui.Find("Win_ExtraUpgradeWindow/Root/boats/btnUpgrade"), nullptr);
  EXPECT_FALSE(h.log.Contains("Tip:"));
}

TEST_F(ListWindows, TheBotShopListsFourPropertiesAndABuyUpdatesTheRow) {
  CurrencyMgr::Instance().SetGold(1e6);
  ui.Open<BotsShopWindow>();
  BotInfo& info = *BotMgr::Instance().GetBotInfo(MapMgr::Instance().CurMapID());
  // Stops the test before begin() is dereferenced on an unexpected table. Four entries mean rows 0
  // to 3, hence the pair of lookups below.
  ASSERT_EQ(info.dataDic.size(), 4u);
  EXPECT_NE(ui.Find(Row(kBotRows, 3)), nullptr);
  EXPECT_EQ(ui.Find(Row(kBotRows, 4)), nullptr);
  BotData& first = *info.dataDic.begin()->value;
  // The starting level is read from the model, so the checks hold whatever level bots begin at.
  int lv = first.Lv();
  EXPECT_EQ(ui.Text(Row(kBotRows, 0) + "/txtTitle"), PlayerName(first.type));
  ui.Tap(Row(kBotRows, 0) + "/btnUpgrade");
  EXPECT_EQ(first.Lv(), lv + 1);
  EXPECT_EQ(ui.Text(Row(kBotRows, 0) + "/txtLevel"), "Level " + std::to_string(lv + 1));
  EXPECT_EQ(ui.Text(Row(kBotRows, 0) + "/btnUpgrade/Text"),
            AcNumMgr::ACNum(first.GetCost(lv + 1), false, 3));
  // The shop is still open, so the row has to change its face from the currency message alone.
  CurrencyMgr::Instance().SetGold(0);
  EXPECT_EQ(ui.Sprite(Row(kBotRows, 0) + "/btnUpgrade"), "btnUnable@2x");
}

TEST_F(ListWindows, TheFarmShowsLevelsOutOfTenAndMaxAtTheTop) {
  // Raised before the window opens, so the first drawing already has to handle the top level.
  Farm().dataDic.begin()->value->SetLv(10);
  ui.Open<FishFarmWindow>();
  EXPECT_EQ(ui.Text(Row(kFarmRows, 0) + "/txtLevel"), "Level 10/10");
  EXPECT_EQ(ui.Text(Row(kFarmRows, 0) + "/btnUpgrade/Text"), "Max");
  // The farm has two properties, rows 0 and 1, so there is no row with index 2.
  EXPECT_EQ(ui.Find(Row(kFarmRows, 2)), nullptr);
}

// Coins waiting in the farm, and how many coin sprites collecting them should send flying.
struct CollectCase {
  double coins;
  int flown;
};

// Takes the game setup from ListWindows and adds a parameter, so each case runs in its own fresh
// game.
class FarmCollect : public ListWindows, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(FarmCollect, CollectingPaysTheGoldAndFliesAtMostTwentyCoins) {
  const CollectCase c = GetParam();
  Farm().SetCurCoin(c.coins);
  ui.Open<FishFarmWindow>();
  EXPECT_EQ(ui.Text("Win_FishFarmWindow/Root/bgCollect/fillBg/txtCollect"),
            AcNumMgr::ACNum(c.coins, false, 3));
  // Sounds may have played already, so the check below compares the difference from this count.
  int sounds = ui.Plays("EnterBox");
  BusRecorder bus;
  ui.Tap("Win_FishFarmWindow/Root/bgCollect/btnCollect");
  // The whole amount is paid, fractions included: 7.9 coins give 7.9 gold although only 7 sprites
  // fly.
  EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), c.coins);
  EXPECT_EQ(Farm().CurCoin(), 0);
  auto fly = bus.Of(SendType::ShowFlyCoin);
  // The message is sent even when the farm is empty, carrying a count of 0.
  ASSERT_EQ(fly.size(), 1u);
  EXPECT_EQ(fly[0].values[0], "enumeration CurrencyType.Coin");
  EXPECT_EQ(fly[0].values[2], "int " + std::to_string(c.flown));
  // One sound accompanies the whole flight, not one per coin, and an empty farm makes none.
  EXPECT_EQ(ui.Plays("EnterBox") - sounds, c.flown > 0 ? 1 : 0);
  EXPECT_EQ(ui.Text("Win_FishFarmWindow/Root/bgCollect/fillBg/txtCollect"),
            AcNumMgr::ACNum(0, false, 3));
}

// Covers rounding down (7.9 to 7), the cap (250 to 20) and an empty farm (0 to 0).
INSTANTIATE_TEST_SUITE_P(Coins, FarmCollect,
                         ::testing::Values(CollectCase{7.9, 7}, CollectCase{250, 20},
                                           CollectCase{0, 0}));

TEST_F(ListWindows, AfterReopeningTheFarmOneTapCollectsOnce) {
  ui.Open<FishFarmWindow>();
  WindowMgr::Instance().CloseWindow<FishFarmWindow>();
  h.Seconds(0.5);
  ui.Open<FishFarmWindow>();
  BusRecorder bus;
  ui.Tap("Win_FishFarmWindow/Root/bgCollect/btnCollect");
  // A handler added again on reopening would send two messages. No stock has to be prepared,
  // because collecting from an empty farm sends one as well.
  EXPECT_EQ(bus.Of(SendType::ShowFlyCoin).size(), 1u);
}

TEST_F(ListWindows, TheExchangeOffersOneTenAndAHundredFishCoins) {
  ui.Open<ExchangerWindow>();
  const char* fish[] = {"1", "10", "100"};
  // The rate is 100 gold for one fish coin in all three offers, with no bonus for the larger ones.
  const char* gold[] = {"100", "1000", "10000"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ui.Text(Row(kOffers, i) + "/iconCoinFish/txtCoinFish"),
              AcNumMgr::ACNum(std::stod(fish[i]), false, 3));
    EXPECT_EQ(ui.Text(Row(kOffers, i) + "/iconCoin/txtCoin"),
              AcNumMgr::ACNum(std::stod(gold[i]), false, 3));
  }
  EXPECT_EQ(ui.Find(Row(kOffers, 3)), nullptr);
}

TEST_F(ListWindows, ExchangingExactlyTenFishCoinsOnTheTenOffer) {
  // Exactly the price of the offer, so the purchase must be allowed to bring the balance down to
  // 0.
  CurrencyMgr::Instance().SetFishCoin(10);
  ui.Open<ExchangerWindow>();
  BusRecorder bus;
  ui.Tap(Row(kOffers, 1) + "/btnExchange");
  EXPECT_EQ(CurrencyMgr::Instance().FishCoin(), 0);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1000);
  auto fly = bus.Of(SendType::ShowFlyCoin);
  ASSERT_EQ(fly.size(), 1u);
  // The 1000 gold gained is shown by only 20 flying coins, the same limit the farm keeps.
  EXPECT_EQ(fly[0].values[2], "int 20");
}

TEST_F(ListWindows, NineFishCoinsAreNotEnoughForTheTenOffer) {
  // One below the price, the other side of the boundary from the test above; both balances must
  // stay untouched.
  CurrencyMgr::Instance().SetFishCoin(9);
  ui.Open<ExchangerWindow>();
  ui.Tap(Row(kOffers, 1) + "/btnExchange");
  EXPECT_TRUE(h.log.Contains("Tip: Not much fish coin"));
  EXPECT_EQ(CurrencyMgr::Instance().FishCoin(), 9);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
}

TEST_F(ListWindows, TheCollectBarFollowsTheFarmWhileTheWindowIsOpen) {
  ui.Open<FishFarmWindow>();
  EXPECT_FLOAT_EQ(ui.Fill("Win_FishFarmWindow/Root/bgCollect/fillBg/fill"), Farm().GetProgress());
  h.Seconds(3);  // the farm makes coins every second of play
  // Makes sure that the stock really grew, since otherwise an unchanged display would pass the
  // comparisons below.
  ASSERT_GT(Farm().CurCoin(), 0);
  EXPECT_EQ(ui.Text("Win_FishFarmWindow/Root/bgCollect/fillBg/txtCollect"),
            AcNumMgr::ACNum(Farm().CurCoin(), false, 3));
  EXPECT_FLOAT_EQ(ui.Fill("Win_FishFarmWindow/Root/bgCollect/fillBg/fill"), Farm().GetProgress());
}

TEST_F(ListWindows, RowFacesFollowTheGoldWhileTheWindowIsOpen) {
  ui.Open<UpgradeWindow>();
  EXPECT_EQ(ui.Sprite(Row(kBoatRows, 0) + "/btnUpgrade"), "btnUnable@2x");
  // Ample for the first upgrade of all seven properties, and set while the window is open so that
  // only a redraw can change the faces.
  CurrencyMgr::Instance().SetGold(1e9);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(ui.Sprite(Row(kBoatRows, i) + "/btnUpgrade"), "btnUpgrade@2x 1") << i;
  WindowMgr::Instance().CloseWindow<UpgradeWindow>();
  h.Seconds(0.5);
  // Closed, it no longer listens: the faces stay as they were last drawn.
  CurrencyMgr::Instance().SetGold(0);
  // Reads the face through the window object, which outlives the close, instead of looking it up
  // by path.
  auto* face = UpgradeWindow::Instance()->viewList[0]->btnUpgrade->GetComponent<engine::Image>();
  EXPECT_EQ(face->GetSprite()->name, "btnUpgrade@2x 1");
}

TEST(UpgradeNames, EveryKindIsNamedInWordsAPlayerReads) {
  // Not the kinds' own names: no "FishSpeed", no "HullHP".
  auto words = [](const std::string& name) {
    // Starts at the second character, so a leading capital is fine: "Fishing speed" passes, while
    // "FishSpeed" fails at index 4. The cast keeps isupper defined for characters with a negative
    // value.
    for (size_t i = 1; i < name.size(); ++i)
      if (std::isupper(static_cast<unsigned char>(name[i]))) return false;
    // An empty name has no capitals to find, so it is refused separately.
    return !name.empty();
  };
  // The kinds are walked by number, so each upper bound has to grow with its enum: 7 boat, 5
  // extra, 4 bot and 2 farm kinds.
  for (int i = 0; i <= 6; ++i) EXPECT_TRUE(words(PlayerName(static_cast<BoatDataType>(i)))) << i;
  for (int i = 0; i <= 4; ++i) EXPECT_TRUE(words(PlayerName(static_cast<ExtraDataType>(i)))) << i;
  for (int i = 0; i <= 3; ++i) EXPECT_TRUE(words(PlayerName(static_cast<BotDataType>(i)))) << i;
  for (int i = 0; i <= 1; ++i)
    EXPECT_TRUE(words(PlayerName(static_cast<FishFarmDataType>(i)))) << i;
  EXPECT_EQ(PlayerName(BoatDataType::FishSpeed), "Fishing speed");
}
