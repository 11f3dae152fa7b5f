#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analytics_mgr.h"
#include "platform/loop/time.h"
#include "platform/services/local_ad_network.h"
#include "ui/ads/ad_manager.h"
#include "ui/ads/ads_handler.h"
#include "ui/ads/tern_manager.h"
#include "ui/msg_tip_window.h"
#include "ui/ui_test_env.h"

namespace {

// The ad classes over the local network on a bare interface engine, started as the game
// starts them.
struct AdsTest : ::testing::Test {
  UiTestEnv env;
  engine::RecordingAnalytics analytics;
  engine::LogCapture log;
  engine::LocalAdNetwork* net = nullptr;

  void Start(engine::LocalAdSettings s) {
    AnalyticsMgr::Set(&analytics);
    net = &engine::LocalAdNetwork::Install(env.Engine(), s, 3);
    auto* h = env.Engine().GetScene().CreateObject("AdsHandler")->AddComponent<Tern::AdsHandler>();
    h->rewardId = "gift-unit";
    env.Engine().GetScene().CreateObject("TernManager")->AddComponent<Tern::TernManager>();
    env.Frames(1);
  }
  void TearDown() override { AnalyticsMgr::Set(nullptr); }

  Tern::AdsHandler& Handler() { return Tern::AdsHandler::Instance(); }
  Tern::AdManager& Ads() { return Tern::AdManager::Instance(); }
  std::string Tip() {
    MsgTipWindow* tip = MsgTipWindow::Instance();
    return tip && tip->hasOpen && tip->txtTitle ? tip->txtTitle->text : std::string();
  }
  // Game time of each load request, read from the network's own count.
  std::vector<double> requestTimes;
  void RunRecording(int frames) {
    for (int i = 0; i < frames; ++i) {
      int before = net->LoadRequests();
      env.Frames(1);
      if (net->LoadRequests() != before) requestTimes.push_back(engine::Time::GameTime());
    }
  }
};

engine::LocalAdSettings Settings(double delay, bool fail) {
  engine::LocalAdSettings s;
  s.loadDelay = delay;
  s.failLoads = fail;
  s.networkName = "TestNet";
  return s;
}

}  // namespace

TEST_F(AdsTest, StartUpInitialisesOnceAndRequestsTheFirstAdvert) {
  Start(Settings(0.5, false));
  EXPECT_TRUE(Handler().isInitSuccess);
  EXPECT_TRUE(log.Contains("【Ads Initialized】"));
  EXPECT_EQ(log.Count("【LoadRewardAD"), 1);
  EXPECT_EQ(net->LoadRequests(), 1);
  ASSERT_EQ(Handler().waitRequestList.size(), 1u);
  EXPECT_EQ(Handler().waitRequestList[0].CurType(), Tern::RequestType::Reward);
  EXPECT_FALSE(Ads().IsRewardADReady());
  env.Seconds(0.6);
  EXPECT_TRUE(Ads().IsRewardADReady());
  EXPECT_TRUE(log.Contains("【HandleRewardedAdLoaded event received"));
  auto adEvents = analytics.AdEvents();
  ASSERT_EQ(adEvents.size(), 1u);
  EXPECT_EQ(adEvents[0],
            (engine::AdEventInfo{engine::AdAction::Loaded, engine::AdKind::RewardedVideo, "TestNet",
                                 "ad_Total_Reward_Loaded"}));
}

TEST_F(AdsTest, TwoLoadCallsInOneFrameMakeOneRoutineAndOneRequest) {
  Start(Settings(0.2, false));
  env.Seconds(0.4);  // the first advert has loaded; the pacer holds the next request to 1 s
  ASSERT_TRUE(Ads().IsRewardADReady());
  int before = net->LoadRequests();
  Handler().LoadRewardAD();  // a routine waits for the pacer
  engine::RoutineHandle first = Handler().CoLoadReward;
  EXPECT_TRUE(static_cast<bool>(first));
  Handler().LoadRewardAD();
  EXPECT_EQ(Handler().CoLoadReward, first);
  env.Seconds(0.6);
  EXPECT_EQ(net->LoadRequests(), before + 1);
  EXPECT_FALSE(static_cast<bool>(Handler().CoLoadReward));
}

struct AdsPacingTest : AdsTest, ::testing::WithParamInterface<double> {};

// Answers quicker than the pacing wait for the pacer; slower ones are retried as they arrive.
TEST_P(AdsPacingTest, FailedLoadsAreRetriedNoOftenerThanOnceASecond) {
  const double delay = GetParam();
  Start(Settings(delay, true));
  requestTimes.push_back(engine::Time::GameTime());
  RunRecording(60 * 8);
  ASSERT_GE(requestTimes.size(), 4u);
  for (size_t i = 1; i < requestTimes.size(); ++i) {
    double gap = requestTimes[i] - requestTimes[i - 1];
    EXPECT_GE(gap, std::max(1.0, delay) - 1e-6);
    // The retry goes out in the first frame that both the answer and the pacer allow.
    EXPECT_LE(gap, std::max(1.0, delay) + 2.0 / 60);
  }
  EXPECT_GE(log.Count("【HandleRewardedAdFailedToLoad event received with message: No fill"),
            static_cast<int>(requestTimes.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(LoadDelays, AdsPacingTest, ::testing::Values(0.1, 0.5, 1.7));

TEST_F(AdsTest, ShowingBeforeTheFirstLoadSaysADNotReadyAndStartsNoSecondRoutine) {
  Start(Settings(0.5, false));
  // The start-up request is pending and the pacer holds the next one back.
  env.Frames(1);
  int requests = net->LoadRequests();
  int done = 0;
  Ads().ShowReward(
      Tern::ADType::FreeCoin, [&] { ++done; }, nullptr);
  EXPECT_EQ(Tip(), "AD not ready");
  engine::RoutineHandle pending = Handler().CoLoadReward;
  Ads().ShowReward(
      Tern::ADType::FreeCoin, [&] { ++done; }, nullptr);
  EXPECT_EQ(Handler().CoLoadReward, pending);
  EXPECT_EQ(analytics.DesignEvents(),
            (std::vector<std::string>{"ad_FreeCoin_Reward_Click", "ad_FreeCoin_Reward_Click"}));
  env.Seconds(2);
  EXPECT_EQ(done, 0);  // a refused show never calls back, even once an advert has loaded
  EXPECT_EQ(net->LoadRequests(), requests + 1);
  EXPECT_TRUE(Ads().IsRewardADReady());
}

TEST_F(AdsTest, TheRewardIsCreditedATenthOfASecondAfterItIsEarned) {
  Start(Settings(0.2, false));
  env.Seconds(0.5);
  ASSERT_TRUE(Ads().IsRewardADReady());
  analytics.Clear();
  int done = 0;
  Ads().ShowReward(
      Tern::ADType::FreeFishCoin, [&] { ++done; }, nullptr);
  // Headless, the advert is over inside the call; the reward waits for 0.1 s of game time.
  EXPECT_EQ(Ads().adType, Tern::ADType::FreeFishCoin);
  EXPECT_TRUE(log.Contains("Show Reward"));
  EXPECT_TRUE(log.Contains("【HandleUserEarnedReward event received"));
  EXPECT_EQ(done, 0);
  env.Frames(5);
  EXPECT_EQ(done, 0);
  env.Frames(2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Ads().adType, Tern::ADType::None);
  EXPECT_FALSE(Ads().rewardDoneCallBack);
  env.Seconds(1);
  EXPECT_EQ(done, 1);

  std::vector<std::string> placements;
  for (const auto& e : analytics.AdEvents()) placements.push_back(e.placement);
  EXPECT_EQ(placements,
            (std::vector<std::string>{"ad_Total_Reward_Click", "ad_Total_Reward_Displayed",
                                      "ad_Total_Reward_Done", "ad_Total_Reward_Loaded"}));
  EXPECT_EQ(analytics.DesignEvents(), (std::vector<std::string>{"ad_FreeFishCoin_Reward_Click",
                                                                "ad_FreeFishCoin_Reward_Done"}));
  // The earned reward asked for the next advert at once.
  EXPECT_TRUE(Ads().IsRewardADReady());
}

TEST_F(AdsTest, AFailedShowRunsTheCancelCallbackOnceAndLoadsAgain) {
  Start(Settings(0.2, false));
  env.Seconds(1.5);
  int requests = net->LoadRequests();
  int cancelled = 0, done = 0;
  Ads().rewardCancelCallBack = [&] { ++cancelled; };
  Ads().rewardDoneCallBack = [&] { ++done; };
  // What the SDK reports when the advert cannot be played.
  Handler().rewardedAd->OnAdFailedToShow.Invoke("Renderer lost");
  EXPECT_TRUE(
      log.Contains("【HandleRewardedAdFailedToShow event received with message: Renderer lost"));
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(Ads().rewardCancelCallBack);
  Handler().rewardedAd->OnAdFailedToShow.Invoke("Renderer lost");
  EXPECT_EQ(cancelled, 1);
  env.Seconds(1.1);
  EXPECT_EQ(done, 0);
  // Each failed show asks for a new advert: the first at once, the second a second later.
  EXPECT_EQ(net->LoadRequests(), requests + 2);
}

TEST_F(AdsTest, TheInterstitialIntervalRunsForAMinuteAndARewardResetsIt) {
  Start(Settings(0.2, false));
  env.Seconds(59.5);
  EXPECT_FALSE(Ads().isReadyInterTime);
  env.Seconds(1);
  EXPECT_TRUE(Ads().isReadyInterTime);
  ASSERT_TRUE(Ads().IsRewardADReady());
  Ads().ShowReward(
      Tern::ADType::FreeCoin, [] {}, nullptr);
  env.Seconds(0.2);
  EXPECT_FALSE(Ads().isReadyInterTime);
  EXPECT_LT(Ads().curInterTime, 1.0f);
}
