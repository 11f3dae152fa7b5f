/*
 * Checks the way from fonts, sprites and templates to the list of quads and text runs that gets
 * drawn. Font services measure and rasterize text, canvases and their components are laid out by
 * the current GuiService, and BuildDrawList turns them into items per canvas, which the tests
 * compare with hand-computed positions, sizes and alphas. Tests that read content files first
 * point the global resource root at a temporary folder, and the sprite and template caches are
 * cleared with each switch. Layout numbers assume a reference screen of 750 by 1334.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gui/gui_test_util.h"
#include "platform/gui/draw_list.h"
#include "platform/gui/font_service.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/templates/object_template.h"

using namespace engine;
using namespace guitest;

TEST(GuiFonts, RealFontWidthGrowsWithLengthAndSize) {
  auto fonts = CreateFreeTypeFontService();
  ASSERT_TRUE(fonts->HasGlyphs()) << "fontconfig should find DejaVu Sans here";
  EXPECT_NE(fonts->FontFile().find("DejaVu"), std::string::npos) << fonts->FontFile();
  float a = fonts->MeasureWidth("Gold", 28);
  float b = fonts->MeasureWidth("Gold 1000", 28);
  float big = fonts->MeasureWidth("Gold", 56);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a);
  // Width should scale linearly with the font size; one percent is left for rounding of glyph
  // advances.
  EXPECT_NEAR(big, 2 * a, 0.01 * a);
  // A proportional font: "iiii" is narrower than "WWWW".
  EXPECT_LT(fonts->MeasureWidth("iiii", 28), fonts->MeasureWidth("WWWW", 28));
  EXPECT_EQ(fonts->MeasureWidth("", 28), 0);
  FontMetrics m = fonts->Metrics(20);
  EXPECT_GT(m.ascent, 10);
  EXPECT_GT(m.lineHeight, m.ascent);

  // The caller picks the pixel size and atlas width; the height is read back after rasterizing,
  // when the alpha buffer must hold exactly width times height entries.
  GlyphAtlas atlas;
  atlas.pixelSize = 32;
  atlas.width = 128;
  ASSERT_TRUE(fonts->RasterizeGlyphs("Tidecatch 0123456789", atlas));
  const GlyphInfo* t = atlas.Find('T');
  ASSERT_NE(t, nullptr);
  EXPECT_GT(t->w, 5);
  EXPECT_GT(t->h, 10);
  EXPECT_EQ(atlas.alpha.size(), static_cast<size_t>(atlas.width) * atlas.height);
  // The glyph's box has ink in it.
  int ink = 0;
  // Pixels are stored row by row, so (x, y) is at y * width + x. Counting those above 128 shows
  // that the box points at the drawn letter and not at an empty area.
  for (int y = t->y; y < t->y + t->h; ++y)
    for (int x = t->x; x < t->x + t->w; ++x) ink += atlas.alpha[y * atlas.width + x] > 128;
  EXPECT_GT(ink, 10);
  size_t glyphs = atlas.glyphs.size();
  // The letters c, a and t were already rasterized as part of "Tidecatch", so the glyph count must
  // stay the same. Duplicates would waste atlas space.
  fonts->RasterizeGlyphs("cat", atlas);  // already there
  EXPECT_EQ(atlas.glyphs.size(), glyphs);
  // A space has no ink but still needs an entry, since its advance moves the pen to the next word.
  const GlyphInfo* space = atlas.Find(' ');
  ASSERT_NE(space, nullptr);
  EXPECT_GT(space->advance, 0);
}

TEST(GuiFonts, FallbackMeasuresWithAFixedAdvance) {
  auto fonts = CreateFixedAdvanceFontService();
  EXPECT_FALSE(fonts->HasGlyphs());
  EXPECT_FLOAT_EQ(fonts->MeasureWidth("abcd", 20), 2 * fonts->MeasureWidth("ab", 20));
  // The two bytes C3 A9 are one character, so they must measure like a single "e". Counting bytes
  // would give twice the width.
  EXPECT_FLOAT_EQ(fonts->MeasureWidth("\xC3\xA9", 20), fonts->MeasureWidth("e", 20));
  GlyphAtlas atlas;
  atlas.pixelSize = 16;
  // Without glyphs there is nothing to rasterize; callers learn this from the false result.
  EXPECT_FALSE(fonts->RasterizeGlyphs("x", atlas));
}

TEST(GuiDrawList, QuadsAndTextInDrawingOrderWithGroupAlpha) {
  // Declared before the engine, so it is destroyed after it.
  ReferenceScreen reference;
  Engine e;
  // The real fonts are provided before any list is built, because the expected text positions
  // below are measured with the service that gui.Fonts() returns.
  e.Provide<IFontService>(CreateFreeTypeFontService());
  GuiService& gui = GuiService::Current();
  SceneObject* back = MakeCanvas(e.GetScene(), "Normal", 0);
  SceneObject* top = MakeCanvas(e.GetScene(), "Tips", 20);
  SceneObject* panel = MakeRect(back, "Panel", Stretch());
  panel->GetComponent<Image>()->color = {1, 1, 1, 0.92f};
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  SceneObject* inner = MakeRect(panel, "Inner", {});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* fill = inner->GetComponent<Image>();
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Radial360;
  // Deliberately above the full amount: the quad below must carry 1, so the value is clamped on
  // its way to the draw list.
  fill->SetFillAmount(1.5f);
  // The label spans the bottom edge of the screen, 750 wide and 100 high, which puts its middle at
  // x = 375 and its baseline somewhere between 0 and 100.
  SceneObject* label =
      MakeRect<Text>(top, "txtTitle", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 0}});
  auto* text = label->GetComponent<Text>();
  text->text = "Not much <color=#FFC83D>cash</color>";
  text->alignment = TextAnchor::MiddleCenter;
  text->fontSize = 40;

  UiDrawList list = gui.BuildDrawList();
  // Canvases come out in sorting order, 0 before 20, so the later one is drawn over the earlier.
  // The fatal size checks guard the indexing that follows.
  ASSERT_EQ(list.canvases.size(), 2u);
  EXPECT_EQ(list.canvases[0].name, "Normal");
  EXPECT_EQ(list.canvases[1].name, "Tips");
  ASSERT_EQ(list.canvases[0].items.size(), 2u);
  const UiQuad& p = list.canvases[0].items[0].quad;
  const UiQuad& q = list.canvases[0].items[1].quad;
  // The image's own alpha times its group's: 0.92 * 0.5 = 0.46.
  EXPECT_NEAR(p.color.a, 0.46f, 1e-5);
  // The inner image is opaque but sits under two groups: 1 * 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(q.color.a, 0.25f, 1e-5);  // groups multiply down the tree
  EXPECT_TRUE(q.filled);
  EXPECT_EQ(q.fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(q.fillAmount, 1);
  // A 100 by 100 box centred on the screen: (750 - 100) / 2 = 325 and (1334 - 100) / 2 = 617.
  EXPECT_TRUE(Near(q.rect, {325, 617, 100, 100}));

  const auto& runs = list.canvases[1].items;
  // One label gives one text item per colour span, so the tag splits it into two runs and the
  // markup itself never reaches the text.
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(runs[0].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(runs[0].text.text, "Not much ");
  EXPECT_EQ(runs[1].text.text, "cash");
  EXPECT_NEAR(runs[1].text.color.r, 1, 1e-6);
  EXPECT_NEAR(runs[1].text.color.b, 0x3D / 255.0f, 1e-6);
  // Centred: the line's middle is the screen's middle; the second run starts where the first
  // ends; the baseline lies inside the label.
  IFontService& f = gui.Fonts();
  float w0 = f.MeasureWidth("Not much ", 40), w1 = f.MeasureWidth("cash", 40);
  // Both runs are centred as one line, so half of their combined width lies left of 375. Centring
  // each run by itself would make them overlap.
  EXPECT_NEAR(runs[0].text.origin.x, 375 - (w0 + w1) / 2, 0.01);
  EXPECT_NEAR(runs[1].text.origin.x, runs[0].text.origin.x + w0, 0.01);
  EXPECT_GT(runs[0].text.origin.y, 0);
  EXPECT_LT(runs[0].text.origin.y, 100);
  EXPECT_FLOAT_EQ(runs[0].text.size, 40);

  // At twice the screen size the text doubles too.
  gui.SetScreenSize({1500, 2668});
  // The list is a snapshot, so it has to be built again after the resize. 1500 by 2668 is a scale
  // of 2, which turns font size 40 into 80.
  UiDrawList big = gui.BuildDrawList();
  EXPECT_FLOAT_EQ(big.canvases[1].items[0].text.size, 80);

  // An invisible group leaves nothing to draw.
  panel->GetComponent<CanvasGroup>()->alpha = 0;
  // The inner image has no zero alpha of its own, yet it goes too, because the outer group's 0 is
  // multiplied into it.
  EXPECT_EQ(gui.BuildDrawList().canvases[0].items.size(), 0u);
}

TEST(GuiDrawList, BestFitShrinksOverflowingTextOnly) {
  auto fonts = CreateFreeTypeFontService();
  // The label is a bare component without an object or canvas; LayoutText gets the rectangle and
  // the fonts as arguments, so no engine is needed.
  Text label;
  label.fontSize = 22;
  label.alignment = TextAnchor::MiddleCenter;
  label.bestFit = true;
  label.minFontSize = 12;
  const Rect badge{0, 0, 130, 48};
  struct Case {
    const char* text;
    bool shrinks;
  };
  // The short text fits at size 22 and must keep it, while the long one has to shrink until it is
  // no wider than 130.
  for (Case c : {Case{"0/100", false}, Case{"30.35K/129.6K", true}}) {
    label.text = c.text;
    std::vector<UiTextRun> runs = LayoutText(label, badge, *fonts);
    ASSERT_EQ(runs.size(), 1u) << c.text;
    const UiTextRun& run = runs[0];
    float width = fonts->MeasureWidth(run.text, run.size);
    EXPECT_LE(width, badge.w) << c.text << " at " << run.size;
    EXPECT_GE(run.origin.x, badge.x) << c.text;
    if (c.shrinks) {
      EXPECT_LT(run.size, 22) << c.text;
      // One size larger would already overflow, so the chosen size is the largest whole step that
      // fits.
      EXPECT_GT(fonts->MeasureWidth(run.text, run.size + 1), badge.w) << "shrank more than needed";
    } else {
      EXPECT_FLOAT_EQ(run.size, 22) << c.text;
    }
  }
  // Never below the smallest size, even when that still overflows; and off means the own size.
  label.text = "a very long line that cannot fit in the badge at all";
  // The minimum wins over fitting: the line stays wider than the badge at size 12 and is not
  // shrunk further.
  EXPECT_FLOAT_EQ(LayoutText(label, badge, *fonts)[0].size, 12);
  label.bestFit = false;
  EXPECT_FLOAT_EQ(LayoutText(label, badge, *fonts)[0].size, 22);
}

namespace {

// A content folder of its own for one test.
struct ContentDir {
  std::filesystem::path root;
  // Read by the member initializer, before the constructor body changes the root, so the
  // destructor can put the old value back.
  std::string previous = Resources::Root();
  // Must run inside a test, because the folder name uses the current test's name and GoogleTest
  // has no current test outside one. The caches are cleared after the switch so that nothing
  // loaded from the former root answers for this folder.
  ContentDir() {
    root = std::filesystem::temp_directory_path() /
           ("tidecatch_gui_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what an earlier run with the same name may have left, so a test sees only the files
    // it writes.
    std::filesystem::remove_all(root);
    Resources::SetRoot(root.string());
    SpriteAtlas::ClearCache();
    TemplateLibrary::ClearCache();
  }
  // Undoes the constructor: the root goes back first, then the caches drop entries read from this
  // folder, and the files are deleted last.
  ~ContentDir() {
    Resources::SetRoot(previous);
    SpriteAtlas::ClearCache();
    TemplateLibrary::ClearCache();
    std::filesystem::remove_all(root);
  }
  // Creates the parent folders as needed. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before a loader reads it.
  void Write(const std::string& rel, const std::string& text) {
    auto p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
};

}  // namespace

TEST(GuiAtlas, SpritesWithSizesAndPlaces) {
  ContentDir dir;
  // "iconCoin@2x" has a place in the 256 by 128 picture, while "bar" gives only a size and so
  // covers the whole picture.
  dir.Write("Atlas/Main/atlas.json", R"({"size": [256, 128], "sprites": {
      "iconCoin@2x": {"size": [64, 64], "rect": [0, 0, 64, 64]},
      "bar": {"size": [200, 20]}}})");
  dir.Write("Atlas/Broken/atlas.json", R"({"sprites": {"x": {"size": "big"}}})");
  auto coin = SpriteAtlas::LoadSprite("Atlas/Main/iconCoin@2x");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->size, Vec2(64, 64));
  // The place is turned into fractions: 64 / 256 = 0.25 across. Down the picture v is flipped, so
  // the top 64 of 128 rows run from 1 - 64 / 128 = 0.5 up to 1.
  EXPECT_FLOAT_EQ(coin->u1, 0.25f);
  EXPECT_FLOAT_EQ(coin->v0, 0.5f);  // the top half of the picture
  EXPECT_FLOAT_EQ(coin->v1, 1);
  auto bar = SpriteAtlas::LoadSprite("Atlas/Main/bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->u1, 1);

  LogCapture log;
  // Each failing lookup gives null: an unknown sprite, an absent atlas, a description with a wrong
  // type, a path without a sprite name, and a path outside the Atlas folder.
  EXPECT_EQ(SpriteAtlas::LoadSprite("Atlas/Main/none"), nullptr);
  EXPECT_EQ(SpriteAtlas::LoadSprite("Atlas/Missing/x"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas/Missing/atlas"));
  EXPECT_EQ(SpriteAtlas::LoadSprite("Atlas/Broken/x"), nullptr);
  // The message names the exact place in the JSON, so a bad entry can be found in a large atlas.
  EXPECT_TRUE(log.Contains("/sprites/x/size"));
  EXPECT_EQ(SpriteAtlas::LoadSprite("Atlas/Main"), nullptr);
  EXPECT_EQ(SpriteAtlas::LoadSprite("Prefab/Main/bar"), nullptr);

  // Native size comes from the sprite, whatever the anchors were.
  ReferenceScreen reference;
  Engine e;
  SceneObject* canvas = MakeCanvas(e.GetScene(), "Canvas");
  SceneObject* icon = MakeRect(canvas, "imgCoin", Stretch());
  auto* image = icon->GetComponent<Image>();
  image->SetSprite(coin);
  image->SetNativeSize();
  EXPECT_EQ(icon->GetComponent<RectTransform>()->Size(), Vec2(64, 64));
  // The rectangle stays 64 by 64 when the sprite changes. The 200 by 20 bar is fitted inside:
  // width 64, height 64 * 20 / 200 = 6.4, centred on the corner, hence x = -32 and y = -3.2.
  image->preserveAspect = true;
  image->SetSprite(bar);
  UiDrawList list = GuiService::Current().BuildDrawList();
  ASSERT_EQ(list.QuadCount(), 1);
  const UiQuad& q = list.canvases[0].items[0].quad;
  EXPECT_EQ(q.sprite, "bar");
  EXPECT_EQ(q.atlas, "Main");
  // Native size keeps the anchor point (the canvas's corner here); the bar keeps its aspect.
  EXPECT_TRUE(Near(q.rect, {-32, -3.2f, 64, 6.4f})) << q.rect.y << " " << q.rect.h;
}

TEST(GuiTemplates, InterfaceTreesComeFromTemplates) {
  // Component types are registered before parsing, since the templates refer to them by type name.
  RegisterGuiComponents();
  ContentDir dir;
  dir.Write("Atlas/Main/atlas.json", R"({"sprites": {"btnGreen": {"size": [180, 80]}}})");
  // Used below through "template"; the instance there sets its own name, so the button is found as
  // btnOk and not as btnGreen.
  dir.Write("ui/Prefab/BtnGreen.json", R"({"name": "btnGreen", "components": [
      {"type": "RectTransform", "sizeDelta": [180, 80]},
      {"type": "Image", "atlas": "Main", "sprite": "btnGreen", "color": "#2BD069"},
      {"type": "Button"}]})");
  auto r = TemplateLibrary::Parse(R"({"name": "Canvas", "components": [
      {"type": "Canvas", "sortingOrder": 5},
      {"type": "CanvasScaler", "screenMatchMode": "Expand", "referenceResolution": [750, 1334]}],
    "children": [
      {"name": "Root", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "CanvasGroup", "alpha": 0.5}],
       "children": [
         {"template": "ui/Prefab/BtnGreen", "name": "btnOk"},
         {"name": "txtTitle", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "sizeDelta": [0, 60], "anchoredPosition": [0, -20]},
            {"type": "Text", "text": "Hello", "fontSize": 30, "alignment": "UpperCenter",
             "raycastTarget": false}]},
         {"name": "imgFill", "components": [
            {"type": "RectTransform"},
            {"type": "Image", "imageType": "Filled", "fillMethod": "Vertical", "fillAmount": 0.25,
             "raycastTarget": false}]},
         {"name": "btnClose", "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
             "sizeDelta": [72, 72], "anchoredPosition": [-20, -20]}],
          "children": [
            {"name": "Text", "components": [
               {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "sizeDelta": [0, 0]}]}]}]}]})",
                                  "canvas.json");
  // A failed parse leaves the value null and puts the reason in error, which is printed here.
  ASSERT_TRUE(r.value) << r.error;
  ReferenceScreen reference;
  Engine e;
  SceneObject* canvas = TemplateLibrary::Instantiate(*r.value, nullptr);
  EXPECT_EQ(canvas->GetComponent<Canvas>()->sortingOrder, 5);
  SceneObject* title = canvas->Transform().Find("Root/txtTitle")
                           ? &canvas->Transform().Find("Root/txtTitle")->Object()
                           : nullptr;
  ASSERT_NE(title, nullptr);
  // Hung from the top edge: 1334 - 20 - 60 = 1254 is its lower edge, with the full width of 750.
  EXPECT_TRUE(Near(title->GetComponent<RectTransform>()->WorldRect(), {0, 1254, 750, 60}));
  EXPECT_EQ(title->GetComponent<Text>()->alignment, TextAnchor::UpperCenter);
  Node* fill = canvas->Transform().Find("Root/imgFill");
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->Object().GetComponent<Image>()->type, ImageType::Filled);
  EXPECT_EQ(fill->Object().GetComponent<Image>()->fillMethod, FillMethod::Vertical);
  // A child stretched over a corner-pivoted parent covers it, not the parent's pivot point.
  Node* caption = canvas->Transform().Find("Root/btnClose/Text");
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(Near(caption->Object().GetComponent<RectTransform>()->WorldRect(),
                   {750 - 20 - 72, 1334 - 20 - 72, 72, 72}));

  int clicks = 0;
  Node* ok = canvas->Transform().Find("Root/btnOk");
  ASSERT_NE(ok, nullptr);
  ok->Object().GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // The click goes through the event system by object path, so it also shows that the button from
  // the nested template is wired up and reachable.
  EXPECT_TRUE(GuiService::Current().Events().ClickPath("Canvas/Root/btnOk"));
  EXPECT_EQ(clicks, 1);
  UiDrawList list = GuiService::Current().BuildDrawList();
  ASSERT_FALSE(list.canvases.empty());
  // Root has no image, so the first item is its first child, the button. Its opaque colour is
  // halved by Root's group.
  EXPECT_EQ(list.canvases[0].items[0].quad.sprite, "btnGreen");
  EXPECT_NEAR(list.canvases[0].items[0].quad.color.a, 0.5f, 1e-6);

  // The error is a fragment that must occur in the message, beginning with the path to the faulty
  // field.
  struct Bad {
    const char* json;
    const char* error;
  };
  const Bad bad[] = {
      {R"({"components": [{"type": "Image", "fillMethod": "Spiral"}]})",
       "/components/0/fillMethod: expected one of Horizontal"},
      {R"({"components": [{"type": "Text", "alignment": 42}]})", "/components/0/alignment"},
      {R"({"components": [{"type": "RectTransform", "pivot": [0.5]}]})",
       "/components/0/pivot: expected [x, y]"},
      {R"({"components": [{"type": "RawImage", "uvRect": [0, 0, 1]}]})", "/components/0/uvRect"},
  };
  for (const Bad& b : bad) {
    auto res = TemplateLibrary::Parse(b.json, "bad.json");
    EXPECT_EQ(res.value, nullptr) << b.json;
    EXPECT_NE(res.error.find(b.error), std::string::npos) << res.error;
  }
}
