// The rating prompt's buttons: "yes" calls the rating plugin and closes, "no" only closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/rate_mgr.h"
#include "platform/services/rating.h"
#include "ui/rate_window.h"
#include "ui_test_env.h"

namespace {

// Runs the prompt in the small UI environment with a local rating service, which keeps a list of
// requests instead of showing a dialog.
class RatePrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    auto service = std::make_unique<engine::LocalRatingService>();
    // The plain pointer is taken before ownership moves to the engine, and it is usable only while
    // the engine lives.
    rating = service.get();
    env.Engine().Provide<engine::IRatingService>(std::move(service));
    // The model opens the prompt through this hook, so without it no grade would show a window.
    RateMgr::Instance().openRateWindow = [] { WindowMgr::Instance().OpenWindow<RateWindow>(); };
  }
  bool IsOpen() { return env.Mgr().IsOpen("RateWindow"); }

  UiTestEnv env;
  engine::LocalRatingService* rating = nullptr;
};

TEST_F(RatePrompt, YesAsksThePluginAndCloses) {
  RateMgr::Instance().ShowRateWindow(2);
  env.Seconds(0.5);
  ASSERT_TRUE(IsOpen());
  ASSERT_TRUE(env.Events().ClickPath("Win_RateWindow/Root/btnYes"));
  env.Frames(1);
  EXPECT_EQ(rating->Requests(), (std::vector<std::string>{"com.kob.rate.RateUtils.ShowRate"}));
  EXPECT_FALSE(IsOpen());
}

TEST_F(RatePrompt, NoOnlyCloses) {
  RateMgr::Instance().ShowRateWindow(2);
  env.Seconds(0.5);
  // Asserted, because a click that missed the button would make the empty request list below
  // meaningless.
  ASSERT_TRUE(env.Events().ClickPath("Win_RateWindow/Root/btnNo"));
  env.Frames(1);
  EXPECT_TRUE(rating->Requests().empty());
  EXPECT_FALSE(IsOpen());
}

TEST_F(RatePrompt, OtherGradesDoNotOpenIt) {
  // Grade 3 stands for the others here; of the grades tried, only 2 brings up the prompt.
  RateMgr::Instance().ShowRateWindow(3);
  env.Seconds(0.5);
  EXPECT_FALSE(IsOpen());
}

}  // namespace
