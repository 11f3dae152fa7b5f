/*
 * Plays through the settings window, the rating prompt and the two tutorial hints in a full game.
 * The settings tests compare three places after each tap: the manager's switch, the stored value
 * and the button's picture, once across a restart on the same save directory. The hint tests
 * follow the tutorial from drag to upgrade, first by messages and then by real input. The last two
 * step the guiding finger frame by frame to check its path and the trail it draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/local_save.h"
#include "core/settings_mgr.h"
#include "model/currency_mgr.h"
#include "model/rate_mgr.h"
#include "model/tutorial_mgr.h"
#include "platform/gui/rect_transform.h"
#include "platform/loop/time.h"
#include "platform/render/effects.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/screen/screen.h"
#include "platform/services/rating.h"
#include "support/temp_dir.h"
#include "ui/finger_guide_proxy.h"
#include "ui_play.h"

namespace {

// Ends with a slash, so a button's name can be appended directly.
const std::string kSetting = "Win_SettingWindow/Root/Panel/";
const std::string kDragHint = "Win_MainWindow/Root/TutorialDragCtrl/Hint";
const std::string kUpgradeHint = "Win_MainWindow/Root/TutorialUpgrade/Hint";

// Opens the window the way a player does. A failed assertion leaves only this helper, not the
// calling test, which then goes on with the window closed.
void OpenSettingsFromTheTopBar(GameHarness& h, UiPlay& ui) {
  ASSERT_TRUE(ui.Tap("Win_MainWindow/Root/TopMenu/btnSetting"));
  h.Seconds(0.5);
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("SettingWindow"));
}

}  // namespace

TEST(SettingWindowTest, SoundTurnedOffIsShownOffAfterARestart) {
  TempDir dir;
  {
    // The save goes to the temporary directory. The inner scope destroys this game before the
    // second one starts, so only the saved file links the two.
    GameHarness h({1, dir.path(), ""});
    h.Start();
    UiPlay ui(h);
    OpenSettingsFromTheTopBar(h, ui);
    EXPECT_EQ(ui.Sprite(kSetting + "btnSound/Image"), "UI_btn_sound_on");
    ui.Tap(kSetting + "btnSound");
    EXPECT_FALSE(SettingsMgr::Instance().OpenMusic());
    // The default passed in is the opposite of the expected value, so a setting that was never
    // stored would fail here.
    EXPECT_FALSE(LocalSave::GetBool("OpenMusic", true));
    EXPECT_EQ(ui.Sprite(kSetting + "btnSound/Image"), "UI_btn_sound_off");
  }
  GameHarness h({1, dir.path(), ""});
  h.Start();
  UiPlay ui(h);
  OpenSettingsFromTheTopBar(h, ui);
  // Nothing was tapped in this run, so the "off" picture can only come from the save.
  EXPECT_EQ(ui.Sprite(kSetting + "btnSound/Image"), "UI_btn_sound_off");
}

TEST(SettingWindowTest, TwoVibrationTapsLeaveTheSwitchAsItWas) {
  GameHarness h;
  h.Start();
  UiPlay ui(h);
  OpenSettingsFromTheTopBar(h, ui);
  EXPECT_EQ(ui.Sprite(kSetting + "btnVibrate/Image"), "virateOn");
  ui.Tap(kSetting + "btnVibrate");
  EXPECT_FALSE(LocalSave::GetBool("OpenVibrate", true));
  EXPECT_EQ(ui.Sprite(kSetting + "btnVibrate/Image"), "virateOff");
  ui.Tap(kSetting + "btnVibrate");
  EXPECT_TRUE(SettingsMgr::Instance().OpenVibrate());
  // The default is now false, so a true result has to come from storage after the second tap.
  EXPECT_TRUE(LocalSave::GetBool("OpenVibrate", false));
  EXPECT_EQ(ui.Sprite(kSetting + "btnVibrate/Image"), "virateOn");
  ui.Tap(kSetting + "btnClose");
  h.Seconds(0.5);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("SettingWindow"));
}

TEST(RateWindowTest, YesCallsTheRatingPluginAndBothAnswersClose) {
  GameHarness h;
  h.Start();
  UiPlay ui(h);
  // A grade of 3 must not bring up the prompt, while the grade of 2 below does.
  RateMgr::Instance().ShowRateWindow(3);
  h.Seconds(0.5);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("RateWindow"));
  RateMgr::Instance().ShowRateWindow(2);
  h.Seconds(0.5);
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("RateWindow"));
  ui.Tap("Win_RateWindow/Root/btnNo");
  h.Seconds(0.5);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("RateWindow"));
  // The cast relies on the harness having provided the local service, whose request list the
  // interface does not offer.
  auto* rating = static_cast<engine::LocalRatingService*>(h.Engine().Get<engine::IRatingService>());
  EXPECT_TRUE(rating->Requests().empty());
  RateMgr::Instance().ShowRateWindow(2);
  h.Seconds(0.5);
  ui.Tap("Win_RateWindow/Root/btnYes");
  h.Seconds(0.5);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("RateWindow"));
  // Counts over both answers: "no" added nothing and "yes" added exactly one.
  ASSERT_EQ(rating->Requests().size(), 1u);
  EXPECT_EQ(rating->Requests()[0], "com.kob.rate.RateUtils.ShowRate");
}

TEST(TutorialHints, EachHintShowsForItsOwnStepOnly) {
  GameHarness h;
  h.Start();
  UiPlay ui(h);
  h.Frames(1);
  // A first start announces the drag step.
  EXPECT_NE(ui.Find(kDragHint), nullptr);
  EXPECT_EQ(ui.Find(kUpgradeHint), nullptr);
  // The message alone brings up the upgrade hint, whether or not anything is affordable.
  Send::SendMsg(SendType::CheckTutorial, {TutorialType::Upgrade});
  EXPECT_NE(ui.Find(kUpgradeHint), nullptr);
  // A change of step hides both hints until a new step is announced.
  Send::SendMsg(SendType::TutorialChange);
  EXPECT_EQ(ui.Find(kDragHint), nullptr);
  EXPECT_EQ(ui.Find(kUpgradeHint), nullptr);
}

TEST(TutorialHints, TheTwoStepsAreShownAndCompletedThroughTheMainScreen) {
  GameHarness h;
  h.Start();
  UiPlay ui(h);
  auto& events = engine::GuiService::Current().Events();
  const engine::Vec2 water{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.6f};
  // A press and release on open water completes the drag step.
  events.InjectPointerDown(water);
  h.Frames(1);
  events.InjectPointerUp(water);
  h.Frames(1);
  EXPECT_EQ(TutorialMgr::Instance().TutorialID(), 1);
  EXPECT_EQ(ui.Find(kDragHint), nullptr);
  EXPECT_EQ(ui.Find(kUpgradeHint), nullptr) << "nothing affordable yet";
  // The upgrade hint waits for enough gold, so it appears on this change and not when the step
  // begins.
  CurrencyMgr::Instance().SetGold(1000);
  EXPECT_NE(ui.Find(kUpgradeHint), nullptr);
  ui.Tap("Win_MainWindow/Root/btnUpgrade");
  // Opening the upgrade window is enough to finish the step; nothing has to be bought.
  EXPECT_EQ(TutorialMgr::Instance().TutorialID(), 2);
  EXPECT_EQ(ui.Find(kUpgradeHint), nullptr);
  CurrencyMgr::Instance().SetGold(5000);
  EXPECT_EQ(ui.Find(kUpgradeHint), nullptr) << "the tutorial is over";
}

TEST(TutorialHints, TheFingerDrawsAFigureEightOfNinetySixFrames) {
  GameHarness h;
  h.Start();
  UiPlay ui(h);
  h.Frames(1);
  engine::SceneObject* hint = ui.Find(kDragHint);
  ASSERT_NE(hint, nullptr);
  auto* guide = hint->GetComponent<FingerGuideProxy>();
  ASSERT_NE(guide, nullptr);
  // Restart from the origin, then step frame by frame.
  hint->SetActive(false);
  hint->SetActive(true);
  engine::RectTransform* finger = guide->teachRT;
  engine::Vec2 last = finger->AnchoredPosition();
  // The finger moves along a circle by a fixed angle each frame, so each jump is a chord, 2r
  // sin(angle / 2). With speed in degrees, half the angle in radians is speed * pi / 360. A loop
  // of 48 frames means 7.5 degrees a frame, a jump of about 0.131 r.
  float step = 2 * guide->radius * std::sin(guide->speed * 3.14159265f / 360.0f);
  for (int frame = 1; frame <= 96; ++frame) {
    h.Frames(1);
    engine::Vec2 p = finger->AnchoredPosition();
    float jump = std::hypot(p.x - last.x, p.y - last.y);
    EXPECT_NEAR(jump, step, 1e-2) << "frame " << frame;
    last = p;
    // Each loop takes 48 frames and ends where the two circles touch, at the origin.
    if (frame == 48 || frame == 96) {
      EXPECT_NEAR(p.x, 0, 1e-3) << "frame " << frame;
      EXPECT_NEAR(p.y, 0, 1e-3) << "frame " << frame;
    }
    // Halfway through the first loop the finger is a full diameter to the left; frame 72 is the
    // same point of the right loop.
    if (frame == 24) {
      EXPECT_NEAR(p.x, -2 * guide->radius, 1e-3) << "the far side of the left loop";
    }
    if (frame == 72) {
      EXPECT_NEAR(p.x, 2 * guide->radius, 1e-3) << "the far side of the right loop";
    }
  }
}

TEST(TutorialHints, TheFingerLeavesAFadingTrailDrawnWithTheInterface) {
  GameHarness h;
  h.Start();
  UiPlay ui(h);
  h.Frames(1);
  engine::SceneObject* hint = ui.Find(kDragHint);
  ASSERT_NE(hint, nullptr);
  auto* guide = hint->GetComponent<FingerGuideProxy>();
  ASSERT_NE(guide->trailRenderer, nullptr) << "imgFinger/GameObject carries the trail";
  // Lets the finger travel long enough to leave points behind it.
  h.Frames(30);
  // A streak of points behind the finger, on the screen, the newest where the finger is.
  engine::TrailRenderer& trail = *guide->trailRenderer;
  EXPECT_GT(trail.PointCount(), 4);
  engine::Vec2 size{static_cast<float>(engine::Screen::Width()),
                    static_cast<float>(engine::Screen::Height())};
  engine::Vec3 newest{};
  int points = 0;
  // Points are visited from oldest to newest, so after the loop the variable holds the newest one.
  trail.ForEachPoint(engine::Time::GameTime(), [&](engine::Vec3 p, float, engine::Color c) {
    EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < size.x && p.y < size.y) << p.x << ", " << p.y;
    newest = p;
    points += c.a > 0 ? 1 : 0;  // a point faded out altogether is not drawn
  });
  engine::Vec3 tip = trail.Transform().Position();
  EXPECT_NEAR(newest.x, tip.x, 1e-3);
  EXPECT_NEAR(newest.y, tip.y, 1e-3);

  // It is drawn as part of the interface, not out in the world.
  engine::NullRenderer renderer;
  engine::RenderSystem render(renderer, nullptr);
  render.Draw(h.Scene(), engine::Time::GameTime());
  // Counted with the trail present; the same scene is drawn again after clearing it, so the
  // difference is the trail alone.
  int withTrail = render.InterfaceStats().quads;
  int worldItems = static_cast<int>(render.LastList().items.size());
  trail.Clear();
  render.Draw(h.Scene(), engine::Time::GameTime());
  // Each visible point accounts for one quad in the interface, and the number of world items must
  // not change.
  EXPECT_EQ(render.InterfaceStats().quads, withTrail - points);
  EXPECT_EQ(static_cast<int>(render.LastList().items.size()), worldItems);
  // A hint shown again starts with no streak.
  h.Frames(5);
  // Hiding the hint empties the trail at once, so no old streak joins the next showing.
  hint->SetActive(false);
  EXPECT_EQ(trail.PointCount(), 0);
}
