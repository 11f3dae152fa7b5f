/*
 * Checks text pages, the turning of interface canvases into render lists, PNG decoding, the lookup
 * of missing textures, and finally the pixels of a drawn frame. The glyph tests give the cache a
 * font, prepare the characters, commit, and only then ask for a page or append text. The build
 * tests need no window, because they look straight at the two lists that Build fills: one for
 * canvases placed in the world, one for the overlay. Where the font service has no glyphs, the
 * checks on real letters are skipped or expect none.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "hidden_screen.h"
#include "platform/gui/font_service.h"
#include "platform/render/backends.h"
#include "platform/render/glyph_cache.h"
#include "platform/render/image_file.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/render/ui_renderer.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// Leaves kind at its default, which the tests here rely on meaning a quad; Label has to set it.
UiDrawItem Quad(Rect rect, Color color) {
  UiDrawItem item;
  item.quad.rect = rect;
  item.quad.color = color;
  return item;
}

// The text part is filled by position, so the order origin, size, color, text must follow the
// order of its fields.
UiDrawItem Label(const std::string& text, Vec2 origin, float size, Color color) {
  UiDrawItem item;
  item.kind = UiDrawItem::Kind::Text;
  item.text = {origin, size, color, text};
  return item;
}

TEST(GlyphCache, BuildsOneQuadPerVisibleGlyphAboveAndBelowTheBaseline) {
  auto fonts = CreateFreeTypeFontService();
  if (!fonts->HasGlyphs()) GTEST_SKIP() << "no font with glyphs on this machine";
  GlyphCache cache;
  cache.Use(*fonts);
  cache.Prepare("Gold 12g", 24);
  cache.Commit();
  auto page = cache.PageTexture(24);
  ASSERT_NE(page, nullptr);
  EXPECT_GT(page->image.height, 0);
  Mesh mesh;
  // The text starts at x = 100 with its baseline at y = 50, and y grows upward. The bounds checked
  // below are relative to that point.
  cache.AppendText("Gold 12g", 24, {100, 50}, 1, {1, 1, 1, 1}, true, mesh);
  // The space draws nothing; seven glyphs draw a quad each.
  EXPECT_EQ(mesh.positions.size(), 7u * 4);
  EXPECT_EQ(mesh.indices.size(), 7u * 6);
  // The minimums start far above any expected coordinate, so the first vertex replaces them.
  float top = 0, bottom = 1e9f, left = 1e9f;
  for (Vec3 p : mesh.positions) {
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
    left = std::min(left, p.x);
  }
  EXPECT_GT(top, 60);     // capitals reach well above the baseline
  EXPECT_LT(bottom, 50);  // the g hangs below it
  // One unit of slack lets the first glyph begin slightly left of the start at x = 100.
  EXPECT_GE(left, 99);
}

TEST(GlyphCache, AGrowingPageIsUploadedAgain) {
  auto fonts = CreateFreeTypeFontService();
  if (!fonts->HasGlyphs()) GTEST_SKIP() << "no font with glyphs on this machine";
  GlyphCache cache;
  cache.Use(*fonts);
  cache.Prepare("A", 30);
  cache.Commit();
  uint64_t before = cache.PageTexture(30)->Version();
  // The same character at the same size adds nothing to the page, so this commit must keep the
  // version; a change here would mean an upload for text already held.
  cache.Prepare("A", 30);
  cache.Commit();
  EXPECT_EQ(cache.PageTexture(30)->Version(), before);
  // Sixty-one characters the page does not hold yet, so its content has to change and the version
  // has to rise.
  cache.Prepare("BCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz", 30);
  cache.Commit();
  EXPECT_GT(cache.PageTexture(30)->Version(), before);
}

// This service can measure text but has no glyph images. The page must then be null, and
// AppendText must cope with that by adding no vertices.
TEST(GlyphCache, MetricsOnlyFontsGiveNoPage) {
  auto fonts = CreateFixedAdvanceFontService();
  GlyphCache cache;
  cache.Use(*fonts);
  cache.Prepare("Gold", 24);
  cache.Commit();
  EXPECT_EQ(cache.PageTexture(24), nullptr);
  Mesh mesh;
  cache.AppendText("Gold", 24, {0, 0}, 1, {1, 1, 1, 1}, true, mesh);
  EXPECT_TRUE(mesh.positions.empty());
}

TEST(UiRendererBuild, ScreenCanvasesGoOverTheWorldInOrderAndShareBatches) {
  auto fonts = CreateFreeTypeFontService();
  UiDrawList ui;
  ui.screenSize = {540, 960};
  UiDrawCanvas world;
  world.worldSpace = true;
  // The x translation of 1 is what the check on row 0, column 3 of the world matrix looks for.
  world.canvasToWorld = Mat4::TRS({1, 2, 3}, Quat::Identity(), Vec3::One());
  world.items.push_back(Quad({0, 0, 2, 1}, {1, 0, 0, 1}));
  UiDrawCanvas back;
  back.items.push_back(Quad({0, 0, 540, 100}, {0, 0, 1, 1}));
  back.items.push_back(Quad({0, 100, 540, 100}, {0, 1, 0, 1}));
  UiDrawCanvas front;
  front.items.push_back(Label("Gold", {20, 20}, 28, {1, 1, 1, 1}));
  front.items.push_back(Quad({0, 0, 10, 10}, {1, 1, 1, 0.5f}));
  ui.canvases = {world, back, front};

  RenderList worldList, overlay;
  // Time is set on the world list alone; Build has to carry it over to the overlay.
  worldList.time = 2.5f;
  overlay.items.resize(3);  // left over from an earlier frame
  UiRenderer r;
  r.Build(ui, *fonts, worldList, overlay);

  ASSERT_EQ(worldList.items.size(), 1u);
  EXPECT_TRUE(worldList.items[0].material.transparent);
  EXPECT_FLOAT_EQ(worldList.items[0].world.At(0, 3), 1);
  EXPECT_TRUE(overlay.overlay);
  EXPECT_FLOAT_EQ(overlay.time, 2.5f);
  EXPECT_FALSE(overlay.camera.clear);
  // The two plain quads of the back canvas share one mesh; the front canvas starts anew.
  size_t textBatches = fonts->HasGlyphs() ? 1 : 0;
  // One batch for the back canvas, one for the label if there are glyphs, one for the front quad:
  // 3 with a font, 2 without. Stale items left in the list would break this count.
  ASSERT_EQ(overlay.items.size(), 1 + textBatches + 1);
  EXPECT_EQ(overlay.items[0].mesh->positions.size(), 8u);
  // The front quad was added last and is the only one with alpha 0.5, so finding it at the end
  // shows that drawing order is kept.
  EXPECT_EQ(overlay.items.back().mesh->colors[0].a, 0.5f);
  // One world quad, two in the back and one in front make 4. The label is counted by its four
  // letters instead.
  EXPECT_EQ(r.Stats().quads, 4);
  EXPECT_EQ(r.Stats().glyphs, fonts->HasGlyphs() ? 4 : 0);
  // Screen points count from the bottom-left: y = 0 is the bottom row.
  Vec3 bottomLeft = overlay.camera.WorldToScreen({0, 0, 0}, 540, 960);
  EXPECT_NEAR(bottomLeft.y, 960, 1e-3f);
}

TEST(UiRendererBuild, MeshesHandedToTheRendererAreNotEditedNextFrame) {
  auto fonts = CreateFixedAdvanceFontService();
  UiDrawList ui;
  ui.screenSize = {100, 100};
  UiDrawCanvas c;
  c.items.push_back(Quad({0, 0, 10, 10}, {1, 0, 0, 1}));
  ui.canvases = {c};
  UiRenderer r;
  RenderList world, overlay;
  r.Build(ui, *fonts, world, overlay);
  // Stands for a renderer that still holds last frame's mesh. The second Build must put its 8
  // vertices in another mesh; reusing this one would make the held count 8 instead of 4.
  std::shared_ptr<const Mesh> held = overlay.items.at(0).mesh;
  ui.canvases[0].items.push_back(Quad({20, 0, 10, 10}, {1, 0, 0, 1}));
  r.Build(ui, *fonts, world, overlay);
  EXPECT_EQ(held->positions.size(), 4u);
  EXPECT_EQ(overlay.items.at(0).mesh->positions.size(), 8u);
}

TEST(PngDecode, ReadsBackWhatWasWritten) {
  TempDir dir;
  RgbaImage image;
  image.width = 3;
  image.height = 2;
  // The second row has partial alpha and differs from the first, so lost alpha or swapped rows
  // would show.
  image.pixels = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,   255, 255,
                  10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
  ASSERT_TRUE(WritePng(image, dir / "a.png"));
  std::ifstream in(dir / "a.png", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  RgbaImage back;
  std::string error;
  ASSERT_TRUE(DecodePng(bytes.str(), back, error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(PngDecode, RefusesWhatIsNotAPicture) {
  // The last case is a PNG signature cut off inside the first chunk. Its length of 16 is given
  // explicitly because the zero bytes would otherwise end the string early.
  for (std::string bytes : {std::string(), std::string("not a png at all"),
                            std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}) {
    RgbaImage out;
    std::string error;
    EXPECT_FALSE(DecodePng(bytes, out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.Empty());
  }
}

TEST(TextureResource, AMissingPictureIsNullAndRemembered) {
  // The cache outlives a single test, so it is emptied before and after.
  ClearTextureCache();
  EXPECT_EQ(LoadTextureResource("Atlas/Nowhere/none.png"), nullptr);
  EXPECT_EQ(LoadTextureResource("Atlas/Nowhere/none.png"), nullptr);
  ClearTextureCache();
}

// The interface drawn by the real renderer over a cleared frame.
TEST(UiPicture, CanvasesLandWhereTheirScreenPointsSay) {
  render_test::HiddenScreen screen(200, 300);
  ASSERT_TRUE(screen.Ready());
  auto& window = screen.window;
  auto& renderer = screen.renderer;
  // Positions are worked out from the size the window reports, not from the 200 by 300 asked for.
  Size s = window->ScreenSize();

  auto fonts = CreateFreeTypeFontService();
  UiDrawList ui;
  ui.screenSize = {static_cast<float>(s.width), static_cast<float>(s.height)};
  UiDrawCanvas back, front;
  back.items.push_back(Quad({0, 0, 60, 60}, {1, 0, 0, 1}));
  back.items.push_back(Quad({100, 0, 60, 60}, {1, 1, 1, 0.5f}));
  // A later canvas covers an earlier one.
  front.items.push_back(Quad({30, 0, 30, 30}, {0, 0, 1, 1}));
  front.items.push_back(Label("WWW", {10, s.height - 40.0f}, 32, {1, 1, 1, 1}));
  ui.canvases = {back, front};

  RenderList world, overlay;
  world.camera.clearColor = {0, 0, 0, 1};
  UiRenderer ur;
  ur.Build(ui, *fonts, world, overlay);
  renderer->BeginFrame(s.width, s.height);
  // The world list has no items but is still needed first: its camera clears the frame to black,
  // while the overlay's camera does not clear.
  renderer->Submit(world);
  renderer->Submit(overlay);
  renderer->EndFrame();
  RgbaImage image;
  ASSERT_TRUE(renderer->ReadPixels(image));

  // Image rows count from the top and interface points from the bottom. In a 300 high image, yUp =
  // 40 is row 259.
  auto at = [&](int x, int yUp) { return image.At(x, s.height - 1 - yUp); };
  // (10, 40) is only in the red quad; (45, 10) is in both red and blue, so the later canvas must
  // win there.
  EXPECT_GT(at(10, 40).r, 0.9f);
  EXPECT_LT(at(10, 40).b, 0.1f);
  EXPECT_GT(at(45, 10).b, 0.9f);
  EXPECT_LT(at(45, 10).r, 0.1f);
  // Half white over black.
  EXPECT_NEAR(at(130, 30).g, 0.5f, 0.06f);
  // x = 80 lies in the gap between the quads, which end at 60 and start at 100.
  EXPECT_LT(at(80, 30).r, 0.05f);
  if (fonts->HasGlyphs()) {
    // Counts bright pixels above the baseline instead of comparing shapes, since those depend on
    // the font found.
    int lit = 0;
    for (int y = s.height - 40; y < s.height - 10; ++y)
      for (int x = 10; x < 90; ++x) lit += at(x, y).r > 0.5f;
    EXPECT_GT(lit, 60);
  }
}

}  // namespace
