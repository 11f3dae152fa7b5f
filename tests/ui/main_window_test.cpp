/*
 * Checks the main screen of a running game: counters, joystick, control lock, upgrade badge, cargo
 * bar, notices and flying coins. Input goes in as pointer events, each followed by a frame, and
 * StickRecorder collects the steering vectors that come out on the message bus. The display tests
 * change the model and, where a plain field is written, send the matching message by hand, since
 * the screen redraws on messages. The game must have been started before the window singleton or
 * the current boat is asked for, which the fixture does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ac_num_mgr.h"
#include "model/boat_mgr.h"
#include "model/currency_mgr.h"
#include "model/extra_mgr.h"
#include "model/grade_mgr.h"
#include "model/map_mgr.h"
#include "model/tutorial_mgr.h"
#include "platform/gui/rect_transform.h"
#include "platform/screen/screen.h"
#include "support/bus_recorder.h"
#include "ui/joystick_proxy.h"
#include "ui/main_window.h"
#include "ui/top_panel.h"
#include "ui/util.h"
#include "ui_play.h"

namespace {

// The steering vectors as sent, by message kind.
class StickRecorder {
 public:
  // Listens to each steering kind under its own name, so that one recorder can tell the three
  // apart.
  StickRecorder() {
    for (SendType t : kKinds) Send::RegisterMsg(t, Callback(t));
  }
  // The callbacks capture this object, so they must be gone before it is. The bus is checked first
  // because it may already have been torn down.
  ~StickRecorder() {
    if (!Send::HasInstance()) return;
    for (SendType t : kKinds) Send::UnregisterMsg(t, Callback(t));
  }
  // Returns the vectors of one kind in the order they were sent.
  std::vector<engine::Vec2> Of(SendType t) const {
    std::vector<engine::Vec2> out;
    for (const auto& [type, v] : sent_)
      if (type == t) out.push_back(v);
    return out;
  }

 private:
  static constexpr SendType kKinds[] = {SendType::CtrlDown, SendType::CtrlDrag, SendType::CtrlUp};
  // Built anew for registering and for unregistering. Lambdas cannot be compared, so the owner and
  // the name, equal both times, are what identify the callback.
  BroadcastCallBack Callback(SendType t) {
    return BroadcastCallBack(this, "Stick" + std::to_string(static_cast<int>(t)),
                             [this, t](const SendArgs& a) {
                               sent_.push_back({t, ArgAt(a, 0).AsVec2()});
                             });
  }
  std::vector<std::pair<SendType, engine::Vec2>> sent_;
};

// Member order matters: the harness is built first, then the driver that refers to it, and only
// then is the press point worked out from the screen size.
struct MainScreen : ::testing::Test {
  GameHarness h;
  UiPlay ui{h};
  // Open water on the control area, clear of every button: a little above the screen's centre.
  const engine::Vec2 press{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.6f};
  void SetUp() override {
    h.Start();
    h.Frames(1);
  }
  engine::EventSystem& Events() { return engine::GuiService::Current().Events(); }
  // An injected event is handled when a frame runs, so each pointer helper steps one frame before
  // returning.
  void Down(engine::Vec2 p) {
    Events().InjectPointerDown(p);
    h.Frames(1);
  }
  void Move(engine::Vec2 p) {
    Events().InjectPointerMove(p);
    h.Frames(1);
  }
  void Up(engine::Vec2 p) {
    Events().InjectPointerUp(p);
    h.Frames(1);
  }
  MainWindow& Main() { return *MainWindow::Instance(); }
  BoatInfo& Boat() { return *BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID()); }
  static float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
};

}  // namespace

TEST_F(MainScreen, OpensWithTheGameAndShowsTheCounters) {
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("MainWindow"));
  EXPECT_EQ(ui.Text("Win_MainWindow/Root/TopMenu/bgLv/imgLv/txtLv"), "1");
  EXPECT_EQ(ui.Text("Win_MainWindow/Root/TopMenu/bgLv/txtLvExp"),
            AcNumMgr::ACNum(0, false, 3) + "/" + AcNumMgr::ACNum(100, false, 4));
  // Set with the window already open, so the counters have to follow the currency messages.
  CurrencyMgr::Instance().SetGold(1234567);
  CurrencyMgr::Instance().SetFishCoin(12);
  EXPECT_EQ(ui.Text("Win_MainWindow/Root/TopMenu/bgCoin/txtCoins"),
            AcNumMgr::ACNum(1234567, false, 3));
  EXPECT_EQ(ui.Text("Win_MainWindow/Root/TopMenu/bgCoinFish/txtCoinsish"), "12");
  // A fresh boat is undamaged, so the same text stands on both sides of the slash.
  double hp = Boat().GetHP();
  std::string hpText = Util::FloatText(static_cast<float>(hp));
  EXPECT_EQ(ui.Text("Win_MainWindow/Root/HP/BG/txtFill"), "HP (" + hpText + "/" + hpText + ")");
}

TEST_F(MainScreen, TheExperienceTextUsesThreeUnitsThenFour) {
  // The ceiling is written directly and comes first, so that the change of experience after it
  // redraws the text with both new numbers.
  GradeMgr::Instance().m_maxExp = 20000;
  GradeMgr::Instance().SetCurExp(1500);
  EXPECT_EQ(ui.Text("Win_MainWindow/Root/TopMenu/bgLv/txtLvExp"),
            AcNumMgr::ACNum(1500, false, 3) + "/" + AcNumMgr::ACNum(20000, false, 4));
}

TEST_F(MainScreen, DraggingSteersWithADirectionClampedToTheRing) {
  StickRecorder stick;
  JoystickProxy& js = *Main().joystick;
  // The knob's size serves as the unit of distance: a finger this far from the press point gives a
  // steering vector of length 1.
  float knob = js.centerSize.x;
  ASSERT_GT(knob, 0);
  engine::Vec2 rest = js.rectTr->AnchoredPosition();
  Down(press);
  ASSERT_EQ(stick.Of(SendType::CtrlDown).size(), 1u);
  // A press alone steers nowhere; only a drag gives a direction.
  EXPECT_EQ(Length(stick.Of(SendType::CtrlDown)[0]), 0);
  // Half a unit stays inside the ring and is sent as 0.5. Three units to the right are cut to (1,
  // 0), and three right and three up to about (0.707, 0.707).
  Move({press.x + knob / 2, press.y});
  Move({press.x + 3 * knob, press.y});
  Move({press.x + 3 * knob, press.y + 3 * knob});
  auto drags = stick.Of(SendType::CtrlDrag);
  ASSERT_EQ(drags.size(), 3u);
  EXPECT_FLOAT_EQ(drags[0].x, 0.5f);
  EXPECT_FLOAT_EQ(drags[1].x, 1);
  EXPECT_FLOAT_EQ(drags[1].y, 0);
  EXPECT_NEAR(Length(drags[2]), 1, 1e-5);
  EXPECT_NEAR(drags[2].x, drags[2].y, 1e-6) << "points at the finger";
  // The drawn knob is held to the same limit as the vector, although the finger is more than four
  // units away.
  engine::Vec3 at = js.rtCenter->Transform().LocalPosition();
  EXPECT_NEAR(std::sqrt(at.x * at.x + at.y * at.y), knob, 1e-3) << "the knob sits on the ring";
  Up({press.x + 3 * knob, press.y + 3 * knob});
  ASSERT_EQ(stick.Of(SendType::CtrlUp).size(), 1u);
  EXPECT_EQ(Length(stick.Of(SendType::CtrlUp)[0]), 0);
  // On release the joystick goes back to where it stood before the press.
  EXPECT_EQ(js.rectTr->AnchoredPosition().x, rest.x);
  EXPECT_EQ(js.rectTr->AnchoredPosition().y, rest.y);
}

TEST_F(MainScreen, TheJoystickIsDrawnUnderTheFinger) {
  Down(press);
  engine::Vec2 centre = Main().joystick->rectTr->WorldRect().Center();
  EXPECT_NEAR(centre.x, press.x, 0.5);
  EXPECT_NEAR(centre.y, press.y, 0.5);
}

TEST_F(MainScreen, APressReportsTheDragStepToTheTutorial) {
  ASSERT_EQ(TutorialMgr::Instance().TutorialID(), 0);
  Down(press);
  Up(press);
  EXPECT_EQ(TutorialMgr::Instance().TutorialID(), 1);
}

TEST_F(MainScreen, AfterClosingAndReopeningOnePressSendsOneCtrlDown) {
  WindowMgr::Instance().CloseWindow<MainWindow>();
  WindowMgr::Instance().OpenWindow<MainWindow>();
  // Lets the reopened window run before recording starts, so only the press below is counted.
  h.Frames(2);
  StickRecorder stick;
  Down(press);
  EXPECT_EQ(stick.Of(SendType::CtrlDown).size(), 1u);
}

TEST_F(MainScreen, TheLockSwallowsEveryTouchUntilLifted) {
  Send::SendMsg(SendType::LockCtrl, {true});
  // The lock is an image laid over the window, and its presence is what stops the touches.
  EXPECT_NE(ui.Find("Win_MainWindow/imgLockCtrl"), nullptr);
  StickRecorder stick;
  Down(press);
  // Releases the swallowed press, so that the later one at the same point starts clean.
  Up(press);
  EXPECT_TRUE(stick.Of(SendType::CtrlDown).empty());
  Send::SendMsg(SendType::LockCtrl, {false});
  EXPECT_EQ(ui.Find("Win_MainWindow/imgLockCtrl"), nullptr);
  Down(press);
  EXPECT_EQ(stick.Of(SendType::CtrlDown).size(), 1u);
}

TEST_F(MainScreen, TheBadgeFollowsWhetherAnUpgradeIsAffordable) {
  EXPECT_EQ(ui.Find("Win_MainWindow/Root/btnUpgrade/imgTip"), nullptr);
  CurrencyMgr::Instance().SetGold(1e6);
  EXPECT_NE(ui.Find("Win_MainWindow/Root/btnUpgrade/imgTip"), nullptr);
  // The badge must go away again as well, without the window being reopened.
  CurrencyMgr::Instance().SetGold(0);
  EXPECT_EQ(ui.Find("Win_MainWindow/Root/btnUpgrade/imgTip"), nullptr);
}

TEST_F(MainScreen, TheUpgradeButtonOpensTheUpgradeWindow) {
  EXPECT_TRUE(ui.Tap("Win_MainWindow/Root/btnUpgrade"));
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("UpgradeWindow"));
}

TEST_F(MainScreen, TheCargoBarTurnsRedAndSaysFullAtCapacity) {
  int capacity = static_cast<int>(Boat().GetData(BoatDataType::Capacity)->GetValue(0));
  // Leaves room for a hold that is one short of full and still not empty.
  ASSERT_GT(capacity, 1);
  Boat().CurCapacity = capacity - 1;
  // CurCapacity is a plain field and writing it tells nobody, so the message is sent by hand.
  Send::SendMsg(SendType::CapacityChange);
  EXPECT_EQ(ui.Text("Win_MainWindow/Root/BoatCargo/BG/txtFill"),
            "CARGO(" + std::to_string(capacity - 1) + "/" + std::to_string(capacity) + ")");
  engine::Image* fill =
      ui.Find("Win_MainWindow/Root/BoatCargo/BG/imgFill")->GetComponent<engine::Image>();
  // Channels run from 0 to 1, so a byte value is divided by 255: 0xBE is 190, about 0.745.
  EXPECT_NEAR(fill->color.g, 0xBE / 255.0f, 1e-3);
  Boat().CurCapacity = capacity;
  Send::SendMsg(SendType::CapacityChange);
  EXPECT_EQ(ui.Text("Win_MainWindow/Root/BoatCargo/BG/txtFill"), "CARGO IS FULL");
  EXPECT_NEAR(fill->color.r, 0xFD / 255.0f, 1e-3);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1);
}

TEST_F(MainScreen, TheCargoBarCountsTheStorageExtraSoAHoldWithRoomIsNotCalledFull) {
  ExtraData* storage = ExtraMgr::Instance()
                           .GetExtraInfo(MapMgr::Instance().CurMapID())
                           ->GetData(ExtraDataType::Storage);
  ASSERT_NE(storage, nullptr);
  Boat().CurCapacity = 1;
  // Setting the level directly skips the purchase, so the upgrade message that would follow it is
  // sent here.
  storage->SetLv(3);
  Send::SendMsg(SendType::ExtraUpgrade);
  const int hull = static_cast<int>(Boat().GetData(BoatDataType::Capacity)->GetValue(0));
  const int limit = static_cast<int>(Boat().CapacityLimit());
  // Were the two equal, a full hull and a full boat would be the same case and the test would
  // prove nothing.
  ASSERT_GT(limit, hull);
  EXPECT_EQ(ui.Text("Win_MainWindow/Root/BoatCargo/BG/txtFill"),
            "CARGO(1/" + std::to_string(limit) + ")");
  // The hull's own hold is full, the storage still has room: the boat still catches, so the
  // bar must not say otherwise.
  Boat().CurCapacity = hull;
  Send::SendMsg(SendType::CapacityChange);
  EXPECT_EQ(ui.Text("Win_MainWindow/Root/BoatCargo/BG/txtFill"),
            "CARGO(" + std::to_string(hull) + "/" + std::to_string(limit) + ")");
  Boat().CurCapacity = limit;
  Send::SendMsg(SendType::CapacityChange);
  EXPECT_EQ(ui.Text("Win_MainWindow/Root/BoatCargo/BG/txtFill"), "CARGO IS FULL");
}

TEST_F(MainScreen, TheCargoFullNoticeRisesAndFadesAway) {
  Send::SendMsg(SendType::CapacityFull);
  engine::SceneObject* tip = ui.Find("Win_MainWindow/Root/txtFullTip");
  ASSERT_NE(tip, nullptr);
  // The rise is measured from the window's remembered starting place, not from wherever the notice
  // is now.
  float y0 = Main().defaultTipPos.y;
  // After 0.8 seconds the notice has risen the full 100 units and stands at full size; another
  // second later it is hidden.
  h.Seconds(0.8);
  EXPECT_NEAR(tip->Transform().LocalPosition().y, y0 + 100, 1e-3);
  EXPECT_FLOAT_EQ(tip->Transform().LocalScale().x, 1);
  h.Seconds(1.0);
  EXPECT_EQ(ui.Find("Win_MainWindow/Root/txtFullTip"), nullptr);
}

TEST_F(MainScreen, FishCoinsFlyToTheirCounterAsCoinFish) {
  std::vector<std::string> sprites;
  engine::Vec3 target;
  // Replaces the shared flight effect with one that notes its arguments. It captures locals of
  // this test by reference, so it has to be cleared before they go out of scope.
  TopPanel::showFlyEffect = [&](int, engine::Vec3, engine::Vec3 to, int, const std::string& s) {
    sprites.push_back(s);
    target = to;
  };
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::FishCoin, engine::Vec3{1, 2, 3}, int32_t{4}});
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Coin, engine::Vec3{}, int32_t{1}});
  TopPanel::showFlyEffect = nullptr;
  EXPECT_EQ(sprites, (std::vector<std::string>{"CoinFish@2x", "iconCoin@2x"}));
  // A flight is only a picture: announcing four fish coins must not add them to the balance.
  EXPECT_EQ(CurrencyMgr::Instance().FishCoin(), 0) << "the counters follow the currency messages";
}
