// Escape as a desktop player uses it: it closes what lies on top, one thing a press, and on the
// main screen it does nothing at all.
#include <gtest/gtest.h>

#include "model/currency_mgr.h"
#include "platform/input/input.h"
#include "platform/services/local_ad_network.h"
#include "ui/ads/ad_manager.h"
#include "ui/gift_window.h"
#include "ui/msg_tip_window.h"
#include "ui/upgrade_window.h"
#include "ui_play.h"

namespace {

struct BackKeyTest : ::testing::Test {
  GameHarness h;
  UiPlay ui{h};
  void SetUp() override { h.Start(); }
  void Escape() {
    engine::Input::Of(h.Engine()).SetKey(engine::Key::Escape, true);
    h.Frames(1);
    engine::Input::Of(h.Engine()).SetKey(engine::Key::Escape, false);
    h.Frames(1);
  }
  bool Open(const char* w) { return WindowMgr::Instance().IsOpen(w); }
};

TEST_F(BackKeyTest, EscapeClosesTheTopWindowAndDoesNothingOnTheMainScreen) {
  ui.Open<UpgradeWindow>();
  MsgTipWindow::Show("Not much cash");
  h.Frames(2);
  ASSERT_TRUE(Open("MsgTipWindow"));
  Escape();  // the tip lies over the window: it goes first
  EXPECT_TRUE(Open("UpgradeWindow"));
  EXPECT_TRUE(MsgTipWindow::Instance()->coDelay) << "the tip is on its way out";
  Escape();
  h.Seconds(0.5);
  EXPECT_FALSE(Open("UpgradeWindow"));
  h.Seconds(1);
  EXPECT_FALSE(Open("MsgTipWindow"));
  // Nothing left but the main screen: the game goes on as it was.
  Escape();
  Escape();
  h.Frames(5);
  EXPECT_TRUE(Open("MainWindow"));
  EXPECT_FALSE(h.Engine().QuitRequested());
  EXPECT_EQ(WindowMgr::Instance().openList, std::vector<std::string>{"MainWindow"});
}

TEST_F(BackKeyTest, EscapeDuringAnAdvertClosesItWithoutItsReward) {
  auto* ads = static_cast<engine::LocalAdNetwork*>(h.Engine().Get<engine::IAdsSdk>());
  ads->SetOnScreen(true);
  for (int i = 0; i < 600 && !Tern::AdManager::Instance().IsRewardADReady(); ++i) h.Frames(1);
  ASSERT_TRUE(Tern::AdManager::Instance().IsRewardADReady());
  GiftWindow::Instance()->OpenWindow(GiftType::Coin, 240);
  h.Seconds(0.5);
  ASSERT_TRUE(ui.Tap("Win_GiftWindow/Root/btnCollect"));
  h.Frames(10);
  ASSERT_NE(ui.Find("Advertisement"), nullptr);
  Escape();
  h.Frames(2);
  EXPECT_EQ(ui.Find("Advertisement"), nullptr);
  EXPECT_TRUE(Open("GiftWindow")) << "one press, one thing closed";
  h.Seconds(6);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
  Escape();
  h.Seconds(0.5);
  EXPECT_FALSE(Open("GiftWindow"));
}

}  // namespace
