#include <gtest/gtest.h>

#include <cmath>

#include "gui/gui_test_util.h"

using namespace engine;
using namespace guitest;

namespace {

std::string Show(Rect r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
         ", " + std::to_string(r.h) + ")";
}

}  // namespace

TEST(GuiLayout, AnchorsAndPivotsAtTwoScreenSizes) {
  struct Case {
    const char* what;
    RectLayout layout;
    Rect atReference;  // 750 x 1334, scale 1
    Rect atDouble;     // 1500 x 2668, scale 2
  };
  const Case cases[] = {
      {"top-left corner, pivot top-left",
       {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}},
       {10, 1264, 100, 50},
       {20, 2528, 200, 100}},
      {"centre, centre pivot",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
       {275, 617, 200, 100},
       {550, 1234, 400, 200}},
      {"bottom-right, pivot bottom-right",
       {{1, 0}, {1, 0}, {1, 0}, {80, 80}, {-5, 5}},
       {665, 5, 80, 80},
       {1330, 10, 160, 160}},
      {"stretched with a margin",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}},
       {20, 20, 710, 1294},
       {40, 40, 1420, 2588}},
      {"top bar stretched across, pivot top",
       {{0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, -10}},
       {0, 1204, 750, 120},
       {0, 2408, 1500, 240}},
  };
  for (const Case& c : cases) {
    ReferenceScreen reference;
    Engine e;
    GuiService& gui = GuiService::Current();
    SceneObject* canvas = MakeCanvas(e.GetScene(), "Canvas");
    SceneObject* o = MakeRect(canvas, "Item", c.layout);
    auto* r = o->GetComponent<RectTransform>();
    EXPECT_TRUE(Near(r->WorldRect(), c.atReference)) << c.what << " " << Show(r->WorldRect());
    gui.SetScreenSize({1500, 2668});
    EXPECT_TRUE(Near(r->WorldRect(), c.atDouble)) << c.what << " " << Show(r->WorldRect());
    // The anchored position stays what the layout said while the screen changed.
    EXPECT_EQ(r->AnchoredPosition(), c.layout.pos) << c.what;
  }
}

TEST(GuiLayout, NestedRectsFollowTheirParentAndLocalWritesMoveTheAnchoredPosition) {
  ReferenceScreen reference;
  Engine e;
  GuiService& gui = GuiService::Current();
  SceneObject* canvas = MakeCanvas(e.GetScene(), "Canvas");
  // A panel in the top-right corner, and a badge at the panel's top-left.
  SceneObject* panel = MakeRect(canvas, "Panel", {{1, 1}, {1, 1}, {1, 1}, {300, 200}, {-10, -10}});
  SceneObject* badge = MakeRect(panel, "Badge", {{0, 1}, {0, 1}, {0.5f, 0.5f}, {20, 20}, {0, 0}});
  auto* br = badge->GetComponent<RectTransform>();
  EXPECT_TRUE(Near(br->WorldRect(), {430, 1314, 20, 20})) << Show(br->WorldRect());

  // Game code moves the badge by its node, as tweens do.
  Vec3 lp = badge->Transform().LocalPosition();
  badge->Transform().SetLocalPosition(lp + Vec3{5, -5, 0});
  EXPECT_EQ(br->AnchoredPosition(), Vec2(5, -5));

  // A wider screen keeps the corner: the panel moves with its anchors, the badge with the panel.
  gui.SetScreenSize({1000, 1334});
  EXPECT_TRUE(Near(br->WorldRect(), {680 + 5, 1314 - 5, 20, 20})) << Show(br->WorldRect());

  // Scaling the panel's node scales its content about the panel's pivot.
  panel->Transform().SetLocalScale({0.5f, 0.5f, 1});
  Rect pr = panel->GetComponent<RectTransform>()->WorldRect();
  EXPECT_TRUE(Near(pr, {990 - 150, 1324 - 100, 150, 100})) << Show(pr);

  // An inactive canvas child keeps its layout but is not drawn.
  badge->SetActive(false);
  UiDrawList list = gui.BuildDrawList();
  ASSERT_EQ(list.canvases.size(), 1u);
  EXPECT_EQ(list.QuadCount(), 1);
}

TEST(GuiLayout, TemplateAnchoredPositionWinsAndSetSizeKeepsAnchors) {
  ReferenceScreen reference;
  Engine e;
  SceneObject* canvas = MakeCanvas(e.GetScene(), "Canvas");
  SceneObject* o = MakeRect(canvas, "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {-100, 40}, {0, 30}});
  auto* r = o->GetComponent<RectTransform>();
  EXPECT_EQ(r->Size(), Vec2(650, 40));
  r->SetSize({700, 60});
  EXPECT_EQ(r->sizeDelta, Vec2(-50, 60));
  EXPECT_TRUE(Near(r->WorldRect(), {25, 30, 700, 60})) << Show(r->WorldRect());
}

TEST(GuiScaler, ScaleFactorForEachMode) {
  struct Case {
    Vec2 screen;
    ScreenMatchMode mode;
    float match;
    float expected;
  };
  const Vec2 ref{750, 1334};
  const Case cases[] = {
      {{750, 1334}, ScreenMatchMode::Expand, 0, 1},
      {{1080, 2340}, ScreenMatchMode::Expand, 0, 1.44f},           // tall phone: fit the width
      {{1920, 1080}, ScreenMatchMode::Expand, 0, 1080 / 1334.0f},  // landscape: fit the height
      {{1920, 1080}, ScreenMatchMode::Shrink, 0, 2.56f},
      {{1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0, 2.56f},
      {{1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1, 1080 / 1334.0f},
      // Halfway is the geometric mean of the two.
      {{1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.56f * 1080 / 1334.0f)},
      {{0, 1080}, ScreenMatchMode::Expand, 0, 1},  // a broken size does not divide by zero
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CanvasScaler::ComputeScale(c.screen, ref, c.mode, c.match), c.expected, 1e-4)
        << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode);
}

TEST(GuiScaler, AMinimumScaleHoldsOnSmallAndSquatWindowsOnly) {
  CanvasScaler scaler;
  scaler.minScale = 0.41f;
  EXPECT_NEAR(scaler.ComputeScale({400, 400}), 0.41f, 1e-5);          // Expand alone: 0.3
  EXPECT_NEAR(scaler.ComputeScale({960, 540}), 0.41f, 1e-5);          // 0.405
  EXPECT_NEAR(scaler.ComputeScale({540, 960}), 960 / 1334.0f, 1e-5);  // above it: untouched
  scaler.minScale = 0;
  EXPECT_NEAR(scaler.ComputeScale({400, 400}), 400 / 1334.0f, 1e-5);
}

TEST(GuiScaler, PortraitDesignStaysWholeOnALandscapeWindow) {
  ReferenceScreen reference;
  Engine e;
  GuiService& gui = GuiService::Current();
  gui.SetScreenSize({1920, 1080});
  SceneObject* canvas = MakeCanvas(e.GetScene(), "Canvas");
  // Something at the very top and something at the very bottom of the reference design.
  SceneObject* top = MakeRect(canvas, "Top", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {750, 100}, {}});
  SceneObject* bottom =
      MakeRect(canvas, "Bottom", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {750, 100}, {}});
  Rect t = top->GetComponent<RectTransform>()->WorldRect();
  Rect b = bottom->GetComponent<RectTransform>()->WorldRect();
  EXPECT_NEAR(t.YMax(), 1080, 0.01);
  EXPECT_NEAR(b.y, 0, 0.01);
  EXPECT_LE(t.w, 1920);
  EXPECT_NEAR(canvas->GetComponent<RectTransform>()->Size().y, 1334, 0.01);
}
