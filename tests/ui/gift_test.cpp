/*
 * Plays the free gift through: the timed offer on the main screen, the draw of its currency, the
 * window it opens, and the advert that has to be watched before anything is credited. Tests either
 * let the clock run or force an offer through the proxy, then tap widgets by path and compare
 * balances, bus messages, log lines and analytics events. Whether an advert is ready decides what
 * the collect button does, so tests that collect first wait for one or make sure there is none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/analytics_mgr.h"
#include "model/boat_mgr.h"
#include "model/currency_mgr.h"
#include "model/map_mgr.h"
#include "platform/services/analytics.h"
#include "platform/services/local_ad_network.h"
#include "support/bus_recorder.h"
#include "ui/ads/ad_manager.h"
#include "ui/gift_proxy.h"
#include "ui/gift_window.h"
#include "ui/main_window.h"
#include "ui_play.h"

namespace {

const std::string kGift = "Win_MainWindow/Root/Gift/btnGift";

struct Gifts : ::testing::Test {
  GameHarness h;
  UiPlay ui{h};
  void SetUp() override { h.Start(); }
  GiftProxy& Gift() { return *MainWindow::Instance()->giftProxy; }
  std::vector<std::string> Design() {
    // The cast is unchecked, so it holds only while the harness runs with a RecordingAnalytics
    // behind AnalyticsMgr.
    return static_cast<engine::RecordingAnalytics*>(AnalyticsMgr::Get())->DesignEvents();
  }
  bool Saw(const std::string& design) {
    // Kept in a local because each call to Design() returns a separate vector, and find needs both
    // ends of the same one.
    auto d = Design();
    return std::find(d.begin(), d.end(), design) != d.end();
  }
  // Offers a gift now and taps it, as a player would once it shows; a quick player taps while
  // the button and the window are still popping in.
  void TapCoinGift(bool quick = false, GiftType type = GiftType::Coin) {
    // A list of one leaves the draw no choice. A failed ASSERT below leaves only this helper; the
    // calling test runs on.
    Gift().giftList = {type};
    Gift().ShowBtn(true);
    h.Frames(quick ? 2 : 20);
    ASSERT_TRUE(ui.Tap(kGift));
    h.Frames(quick ? 2 : 30);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("GiftWindow"));
  }
};

std::vector<GiftType> Draws(uint64_t seed, int n) {
  // A new game for each call, so the draws depend on the seed and not on earlier calls. The loop
  // runs no frames: ShowBtn draws at once and sets curGiftType.
  GameHarness h({seed, "", ""});
  h.Start();
  GiftProxy& gift = *MainWindow::Instance()->giftProxy;
  std::vector<GiftType> out;
  for (int i = 0; i < n; ++i) {
    gift.ShowBtn(true);
    out.push_back(gift.curGiftType);
    gift.ShowBtn(false);
  }
  return out;
}

}  // namespace

TEST_F(Gifts, TheButtonIsOfferedAfterThirtySecondsForThirtySeconds) {
  int pings = ui.Plays("ADBtn");
  // Game time at the checks: 29.5 s nothing, 30.5 s offered, 59.8 s still offered, 60.8 s gone.
  h.Seconds(29.5);
  EXPECT_EQ(ui.Find(kGift), nullptr);
  h.Seconds(1);
  ASSERT_NE(ui.Find(kGift), nullptr);
  EXPECT_TRUE(Gift().isShow);
  EXPECT_EQ(ui.Plays("ADBtn") - pings, 1);
  EXPECT_FLOAT_EQ(ui.Find(kGift)->Transform().LocalScale().x, 1) << "popped in";
  ASSERT_NE(Gift().m_anim, nullptr);
  EXPECT_TRUE(Gift().m_anim->Enabled()) << "the idle plays again once the pop-in is done";
  float y = ui.Find(kGift)->Transform().LocalPosition().y;
  h.Seconds(0.3);
  EXPECT_NE(ui.Find(kGift)->Transform().LocalPosition().y, y) << "the idle hop";
  float fill = ui.Fill(kGift + "/bgFill/fill");
  // Some 0.8 s of the 30 s have passed, under 3 percent, so the bar has begun to drain but is
  // nearly full.
  EXPECT_GT(fill, 0.9f);
  EXPECT_LT(fill, 1);
  h.Seconds(29);
  EXPECT_TRUE(Gift().isShow);
  h.Seconds(1);
  EXPECT_FALSE(Gift().isShow);
  EXPECT_EQ(ui.Find(kGift), nullptr) << "shrunk and hidden";
}

TEST_F(Gifts, ACoinGiftAtFishingSpeedSixteenOffersTwoHundredFortyGold) {
  BoatData* speed = BoatMgr::Instance()
                        .GetBoatInfo(MapMgr::Instance().CurMapID())
                        ->GetData(BoatDataType::FishSpeed);
  // The 240 below belongs to this speed, so changed boat data fails here first instead of at the
  // reward.
  ASSERT_EQ(speed->GetValue(0), 16);
  Gift().giftList = {GiftType::Coin};
  Gift().ShowBtn(true);
  EXPECT_EQ(Gift().reward, 240);
  EXPECT_EQ(ui.Text(kGift + "/bgFill/txtCoin"), "240");
  EXPECT_EQ(ui.Sprite(kGift + "/bgFill/imgCoin"), "iconCoin@2x");
  Gift().ShowBtn(false);
  Gift().giftList = {GiftType::FishCoin};
  Gift().ShowBtn(true);
  EXPECT_EQ(Gift().reward, 2);
  EXPECT_EQ(ui.Sprite(kGift + "/bgFill/imgCoin"), "CoinFish@2x");
}

TEST(GiftDraw, TheCurrencyDrawIsUniformAndFixedByTheSeed) {
  std::vector<GiftType> a = Draws(7, 40);
  std::vector<GiftType> b = Draws(7, 40);
  EXPECT_EQ(a, b);
  long coins = std::count(a.begin(), a.end(), GiftType::Coin);
  // Two equally likely kinds give about 20 coins in 40 draws, with a standard deviation near 3.2,
  // so these bounds catch only a badly lopsided draw.
  EXPECT_GT(coins, 5);
  EXPECT_LT(coins, 35);
  EXPECT_NE(Draws(8, 40), a);
}

TEST_F(Gifts, WithdrawingDuringThePopInStopsItAndShrinksToNothing) {
  Gift().ShowBtn(true);
  h.Frames(3);
  Gift().ShowBtn(false);
  h.Seconds(0.3);
  EXPECT_EQ(ui.Find(kGift), nullptr);
  // Find does not return the hidden button, so its scale is read through the proxy's pointer;
  // anything above 0 would mean the pop-in had gone on.
  EXPECT_FLOAT_EQ(Gift().btnGift->Transform().LocalScale().x, 0);
}

TEST_F(Gifts, CollectingBeforeAnyAdvertHasLoadedSaysSoAndCreditsNothing) {
  // The quick taps get here before an advert has loaded; each of the two collect taps must then
  // bring a tip of its own.
  TapCoinGift(true);
  ASSERT_FALSE(Tern::AdManager::Instance().IsRewardADReady());
  ui.Tap("Win_GiftWindow/Root/btnCollect");
  ui.Tap("Win_GiftWindow/Root/btnCollect");
  EXPECT_EQ(h.log.Count("Tip: AD not ready"), 2);
  h.Seconds(0.3);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("GiftWindow"));
  EXPECT_TRUE(Saw("ad_FreeCoin_BtnDisplay"));
  EXPECT_TRUE(Saw("ad_FreeCoin_Reward_Click"));
}

TEST_F(Gifts, AWatchedAdvertCreditsTheCoinGiftAndFliesTwentyCoins) {
  for (int i = 0; i < 600 && !Tern::AdManager::Instance().IsRewardADReady(); ++i) h.Frames(1);
  ASSERT_TRUE(Tern::AdManager::Instance().IsRewardADReady());
  TapCoinGift();
  // Made only now, so that it records just what the collect tap sets off.
  BusRecorder bus;
  ui.Tap("Win_GiftWindow/Root/btnCollect");
  h.Seconds(0.3);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 240);
  auto fly = bus.Of(SendType::ShowFlyCoin);
  ASSERT_EQ(fly.size(), 1u);
  EXPECT_EQ(fly[0].values[0], "enumeration CurrencyType.Coin");
  EXPECT_EQ(fly[0].values[2], "int 20");
  EXPECT_TRUE(Saw("ad_FreeCoin_Reward_Done"));
  h.Seconds(0.5);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("GiftWindow"));
}

TEST_F(Gifts, AFishCoinGiftCreditsTwoAndFliesTwoCoins) {
  for (int i = 0; i < 600 && !Tern::AdManager::Instance().IsRewardADReady(); ++i) h.Frames(1);
  ASSERT_TRUE(Tern::AdManager::Instance().IsRewardADReady());
  TapCoinGift(false, GiftType::FishCoin);
  EXPECT_EQ(ui.Sprite("Win_GiftWindow/Root/imgCoin"), "CoinFish@2x");
  EXPECT_EQ(ui.Text("Win_GiftWindow/Root/imgCoin/txtCoin"), "2");
  BusRecorder bus;
  ui.Tap("Win_GiftWindow/Root/btnCollect");
  h.Seconds(0.3);
  EXPECT_EQ(CurrencyMgr::Instance().FishCoin(), 2);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
  auto fly = bus.Of(SendType::ShowFlyCoin);
  ASSERT_EQ(fly.size(), 1u);
  EXPECT_EQ(fly[0].values[0], "enumeration CurrencyType.FishCoin");
  EXPECT_EQ(fly[0].values[2], "int 2");
  EXPECT_TRUE(Saw("ad_FreeFishCoin_BtnDisplay"));
  EXPECT_TRUE(Saw("ad_FreeFishCoin_Reward_Click"));
  EXPECT_TRUE(Saw("ad_FreeFishCoin_Reward_Done"));
}

TEST_F(Gifts, OnAScreenTheAdvertRunsItsLengthAndClosingItEarlyPaysNothing) {
  auto* ads = static_cast<engine::LocalAdNetwork*>(h.Engine().Get<engine::IAdsSdk>());
  ads->SetOnScreen(true);
  for (int i = 0; i < 600 && !Tern::AdManager::Instance().IsRewardADReady(); ++i) h.Frames(1);
  ASSERT_TRUE(Tern::AdManager::Instance().IsRewardADReady());
  TapCoinGift();
  ui.Tap("Win_GiftWindow/Root/btnCollect");
  h.Seconds(1);
  ASSERT_NE(ui.Find("Advertisement"), nullptr) << "the advert is on the screen";
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
  // A tap anywhere but the close button lands on the advert and does nothing.
  EXPECT_FALSE(ui.Tap("Win_GiftWindow/Root/btnCollect"));
  ASSERT_TRUE(ui.Tap("Advertisement/BG/btnClose"));
  // Longer than the 5.5 s that suffice for a full advert further down, so a reward still coming
  // after the early close would have arrived.
  h.Seconds(6);
  EXPECT_EQ(ui.Find("Advertisement"), nullptr);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("GiftWindow")) << "closed early: the gift waits";
  EXPECT_FALSE(Saw("ad_FreeCoin_Reward_Done"));

  // The closed advert is used up: the next tap finds none ready and asks for another; watched to
  // its end, that one pays the same gift.
  ui.Tap("Win_GiftWindow/Root/btnCollect");
  EXPECT_EQ(h.log.Count("Tip: AD not ready"), 1);
  for (int i = 0; i < 600 && !Tern::AdManager::Instance().IsRewardADReady(); ++i) h.Frames(1);
  ui.Tap("Win_GiftWindow/Root/btnCollect");
  ASSERT_NE(ui.Find("Advertisement"), nullptr);
  h.Seconds(5.5);
  // 240 and not 480: the closed advert added nothing, and the gift is paid once.
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 240);
  EXPECT_TRUE(Saw("ad_FreeCoin_Reward_Done"));
}
