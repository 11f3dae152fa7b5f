// The top bar as a player reads it at every window size and shape: all of it on the screen, and
// the experience bar a shape of its own beside the level badge, showing the first step of
// progress instead of hiding it under the badge; the gift, when offered, clear of the bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/grade_mgr.h"
#include "platform/gui/canvas.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/scene/scene_object.h"
#include "platform/screen/screen.h"
#include "ui/gift_proxy.h"
#include "ui/main_window.h"
#include "ui_play.h"

using namespace engine;

namespace {

struct ScreenSize {
  int w, h;
};
const ScreenSize kSizes[] = {{400, 400}, {540, 960},  {720, 1280},  {400, 700},
                             {960, 540}, {1280, 720}, {1920, 1080}, {2560, 1440}};

std::string Where(Rect r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
         std::to_string(static_cast<int>(r.y)) + " " + std::to_string(static_cast<int>(r.w)) + "x" +
         std::to_string(static_cast<int>(r.h)) + ")";
}

float Overlap(Rect a, Rect b) {
  float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
  float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

class TopBar : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override { Screen::SetSize(GetParam().w, GetParam().h); }
  void TearDown() override { Screen::ResetSize(); }
};

TEST_P(TopBar, IsWholeOnScreenAndItsExperienceBarShowsBesideTheBadge) {
  const ScreenSize size = GetParam();
  GameHarness h;
  h.Start();
  UiPlay ui(h);
  // A tenth of the way to the next grade: a player's first catches.
  GradeMgr& grade = GradeMgr::Instance();
  grade.SetCurExp(std::max(1, grade.m_maxExp / 10));
  h.Seconds(0.2);

  SceneObject* bar = ui.Find("Win_MainWindow/Root/TopMenu");
  ASSERT_NE(bar, nullptr);
  RectTransform::SyncTree(bar->Transform());
  const Rect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
  // Images: the letters of the labels are held to the screen by the layout test.
  for (Image* g : bar->GetComponentsInChildren<Image>()) {
    if (!g->GetRectTransform() || g->color.a <= 0) continue;
    Rect r = g->GetRectTransform()->WorldRect();
    EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.XMax() <= screen.XMax() + 1 &&
                r.YMax() <= screen.YMax() + 1)
        << g->GameObject().Name() << " " << Where(r) << " leaves the " << size.w << "x" << size.h
        << " screen";
  }

  auto* fill = ui.Find("Win_MainWindow/Root/TopMenu/bgLv/fill")->GetComponent<Image>();
  auto* badge = ui.Find("Win_MainWindow/Root/TopMenu/bgLv/imgLv")->GetComponent<Image>();
  ASSERT_NE(fill, nullptr);
  ASSERT_NE(badge, nullptr);
  EXPECT_NEAR(fill->fillAmount, grade.GetExpProgress(), 1e-6f);
  const Rect whole = fill->GetRectTransform()->WorldRect();
  const Rect drawn{whole.x, whole.y, whole.w * fill->fillAmount, whole.h};
  const Rect badgeRect = badge->GetRectTransform()->WorldRect();
  EXPECT_GT(drawn.w, 1.0f);
  EXPECT_LT(Overlap(drawn, badgeRect), 1.0f)
      << "the bar's first tenth " << Where(drawn) << " lies under the badge " << Where(badgeRect);
  EXPECT_NE(fill->color, badge->color) << "the bar and the badge read as one shape";
}

// The gift, once offered and popped in, with its coin bar under it, lies clear of the HP and
// cargo bars above it.
TEST_P(TopBar, TheOfferedGiftLiesClearOfTheBarsAboveIt) {
  GameHarness h;
  h.Start();
  UiPlay ui(h);
  MainWindow::Instance()->giftProxy->ShowBtn(true);
  h.Seconds(1.0);
  SceneObject* gift = ui.Find("Win_MainWindow/Root/Gift/btnGift");
  ASSERT_NE(gift, nullptr);
  RectTransform::SyncTree(gift->Transform());
  for (const char* bar : {"Win_MainWindow/Root/HP/BG", "Win_MainWindow/Root/BoatCargo/BG"}) {
    SceneObject* b = ui.Find(bar);
    ASSERT_NE(b, nullptr) << bar;
    const Rect barRect = b->GetComponent<RectTransform>()->WorldRect();
    for (Image* g : gift->GetComponentsInChildren<Image>()) {
      if (!g->GetRectTransform() || g->color.a <= 0) continue;
      const Rect r = g->GetRectTransform()->WorldRect();
      EXPECT_LT(Overlap(r, barRect), 1.0f) << g->GameObject().Name() << " " << Where(r)
                                           << " lies over " << bar << " " << Where(barRect);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TopBar, ::testing::ValuesIn(kSizes), [](const auto& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
});

}  // namespace
