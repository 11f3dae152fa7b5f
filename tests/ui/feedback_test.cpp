// What a finger feels: a button sinks and darkens while held and clicks when tapped; a level
// bought rolls into its row with a flash.
#include <gtest/gtest.h>

#include "model/boat_mgr.h"
#include "model/currency_mgr.h"
#include "model/map_mgr.h"
#include "platform/gui/rect_transform.h"
#include "ui/row_flourish.h"
#include "ui/upgrade_window.h"
#include "ui_play.h"

namespace {

struct Feedback : ::testing::Test {
  // Must stay declared before ui, which is built from it; SetUp then starts the game before a test
  // body looks for a widget.
  GameHarness h;
  UiPlay ui{h};
  void SetUp() override { h.Start(); }
  engine::EventSystem& Events() { return engine::GuiService::Current().Events(); }
};

const std::string kRow = "Win_UpgradeWindow/Scroll/layout/bgList_0";

}  // namespace

TEST_F(Feedback, AHeldButtonSinksAndDarkensAndComesBackWhenReleased) {
  engine::SceneObject* o = ui.Find("Root/btnUpgrade");
  ASSERT_TRUE(o);
  auto* button = o->GetComponent<engine::Button>();
  auto* face = o->GetComponent<engine::Image>();
  // Copies taken before the press: both are the base for the factors checked while held and the
  // values that must be back after release.
  const engine::Vec3 scale = o->Transform().LocalScale();
  const engine::Color colour = face->color;
  engine::Vec2 at = o->GetComponent<engine::RectTransform>()->WorldRect().Center();
  // The press and the release are each given a frame to be handled before the button is looked at.
  Events().InjectPointerDown(at);
  h.Frames(1);
  ASSERT_TRUE(button->IsPressed());
  EXPECT_NEAR(o->Transform().LocalScale().x, scale.x * engine::Button::kPressedScale, 1e-5f);
  EXPECT_NEAR(face->color.g, colour.g * engine::Button::kPressedShade, 1e-5f);
  EXPECT_FLOAT_EQ(face->color.a, colour.a);
  Events().InjectPointerUp(at);
  h.Frames(1);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_FLOAT_EQ(o->Transform().LocalScale().x, scale.x);
  EXPECT_FLOAT_EQ(face->color.g, colour.g);
  EXPECT_EQ(ui.Plays("Tap"), 1) << "the tap clicks";
}

TEST_F(Feedback, ALevelBoughtRollsIntoItsRowWithAFlash) {
  CurrencyMgr::Instance().SetGold(1000);
  ui.Open<UpgradeWindow>();
  engine::SceneObject* row = ui.Find(kRow);
  ASSERT_TRUE(row);
  engine::Node* level = row->Transform().Find("txtLevel");
  // The row changes its look while it celebrates, so the resting values are taken before the tap.
  const engine::Vec3 rest = level->LocalPosition();
  const engine::Color bg = row->GetComponent<engine::Image>()->color;
  ASSERT_TRUE(ui.Tap(kRow + "/btnUpgrade"));
  RowFlourish* flourish = row->GetComponent<RowFlourish>();
  ASSERT_TRUE(flourish) << "the row celebrates the level bought";
  EXPECT_TRUE(flourish->Playing());
  EXPECT_EQ(ui.Text(kRow + "/txtLevel"), "Level 2");
  // Read with the flourish just begun: the label must still be over 5 units below its rest, and
  // 0.6 s later back on it.
  EXPECT_LT(level->LocalPosition().y, rest.y - 5) << "the new level rolls up from below";
  EXPECT_NE(row->GetComponent<engine::Image>()->color.b, bg.b) << "the row flashes";
  h.Seconds(0.6);
  EXPECT_FALSE(flourish->Playing());
  EXPECT_NEAR(level->LocalPosition().y, rest.y, 1e-4f);
  EXPECT_FLOAT_EQ(row->GetComponent<engine::Image>()->color.b, bg.b);
  EXPECT_FLOAT_EQ(row->Transform().LocalScale().x, 1);

  // Without the gold nothing is bought and nothing celebrates.
  CurrencyMgr::Instance().SetGold(0);
  // The tap itself still lands on the button; flourish is the component from the first purchase,
  // which must not start playing again.
  ASSERT_TRUE(ui.Tap(kRow + "/btnUpgrade"));
  EXPECT_FALSE(flourish->Playing());
}
