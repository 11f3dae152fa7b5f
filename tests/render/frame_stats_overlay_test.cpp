#include <gtest/gtest.h>

#include "platform/gui/font_service.h"
#include "platform/render/frame_stats_overlay.h"

using namespace engine;

namespace {

FrameTimes Frame(double frame, double update, double scene, double ui, double submit, double swap) {
  FrameTimes t;
  t.frame = frame;
  t.update = update;
  t.sceneList = scene;
  t.interfaceList = ui;
  t.submit = submit;
  t.swap = swap;
  return t;
}

}  // namespace

// The figures are averages over half a second of frames, shown once that much has been timed,
// with the worst frame of the stretch beside them.
TEST(FrameStatsOverlay, ShowsAveragesOfEachHalfSecond) {
  FrameStatsOverlay o;
  EXPECT_TRUE(o.Lines().empty());
  // The very first frame has no previous one to be timed from.
  o.Record(Frame(0, 9, 9, 9, 9, 9));
  for (int i = 0; i < 24; ++i) o.Record(Frame(20, 2, 1, 0.5, 3, 12));
  EXPECT_TRUE(o.Lines().empty()) << "480 ms are not yet half a second";
  o.Record(Frame(40, 4, 1, 0.5, 3, 30));
  ASSERT_EQ(o.Lines().size(), 3u);
  // 25 frames in 520 ms: 20.8 ms a frame, 48 a second.
  EXPECT_EQ(o.Lines()[0], "48 fps  20.8 ms  worst 40.0");
  EXPECT_EQ(o.Lines()[1], "update 2.1  lists 1.5");
  EXPECT_EQ(o.Lines()[2], "gl 3.0  swap 12.7 ms");

  // The next stretch starts afresh: its own worst frame, its own average.
  for (int i = 0; i < 50; ++i) o.Record(Frame(10, 1, 1, 1, 1, 1));
  ASSERT_EQ(o.Lines().size(), 3u);
  EXPECT_EQ(o.Lines()[0], "100 fps  10.0 ms  worst 10.0");
  o.Reset();
  EXPECT_TRUE(o.Lines().empty());
}

TEST(FrameStatsOverlay, PanelSitsInTheBottomLeftCornerBehindItsLines) {
  auto fonts = CreateFixedAdvanceFontService();
  FrameStatsOverlay o;
  EXPECT_TRUE(o.Canvas({540, 960}, *fonts).items.empty()) << "nothing measured, nothing drawn";
  for (int i = 0; i < 40; ++i) o.Record(Frame(16, 1, 1, 1, 1, 12));
  UiDrawCanvas c = o.Canvas({540, 960}, *fonts);
  ASSERT_EQ(c.items.size(), 4u);
  const UiQuad& panel = c.items[0].quad;
  EXPECT_EQ(c.items[0].kind, UiDrawItem::Kind::Quad);
  EXPECT_LT(panel.color.a, 1.0f) << "the game shows through the panel";
  EXPECT_GT(panel.rect.x, 0);
  EXPECT_GT(panel.rect.y, 0);
  EXPECT_LT(panel.rect.XMax(), 540 * 0.6f) << "a small panel, not a bar across the screen";
  EXPECT_LT(panel.rect.YMax(), 960 / 4);
  float above = 1e9f;
  for (size_t i = 1; i < c.items.size(); ++i) {
    const UiDrawItem& line = c.items[i];
    ASSERT_EQ(line.kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(line.text.text, o.Lines()[i - 1]);
    EXPECT_TRUE(panel.rect.Contains(line.text.origin)) << line.text.text;
    EXPECT_LT(line.text.origin.y, above) << "lines run downwards";
    above = line.text.origin.y;
    EXPECT_LE(line.text.origin.x + fonts->MeasureWidth(line.text.text, line.text.size),
              panel.rect.XMax() + 0.01f);
  }
}
