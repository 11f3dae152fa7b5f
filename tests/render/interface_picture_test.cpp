#include <gtest/gtest.h>

#include "gui/gui_test_util.h"
#include "hidden_screen.h"
#include "platform/camera/camera.h"
#include "platform/gui/font_service.h"
#include "platform/gui/sprite_atlas.h"
#include "platform/render/backends.h"
#include "platform/render/image_file.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/world_text.h"
#include "platform/resources/resources.h"

using namespace engine;
using namespace guitest;

namespace {

// The interface of a scene drawn by the render system over its world, at the reference size so
// one canvas unit is one pixel.
class InterfacePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen_.Ready());
    engine_ = std::make_unique<Engine>();
    engine_->Provide<IFontService>(CreateFreeTypeFontService());
    SceneObject* cam = engine_->GetScene().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    system_ = std::make_unique<RenderSystem>(*renderer_, window_.get());
  }
  void TearDown() override {
    system_.reset();
    engine_.reset();
    Screen::ResetSize();
  }

  // The main camera ten units in front of the origin, looking at it.
  static Camera* FaceTheOrigin() {
    Camera* cam = Camera::Main();
    cam->Transform().SetPosition({0, 0, -10});
    cam->Transform().LookAt({0, 0, 0});
    return cam;
  }
  // A white label at the origin, as a gain text floats.
  TextMesh* GainText() {
    auto* label = engine_->GetScene().CreateObject("txtEarn")->AddComponent<TextMesh>();
    label->text = "+8";
    label->size = 4;
    return label;
  }
  RgbaImage Draw() {
    system_->Draw(engine_->GetScene(), 0);
    RgbaImage image;
    EXPECT_TRUE(renderer_->ReadPixels(image));
    return image;
  }
  // A point in screen points (bottom-left origin) of the drawn picture.
  static Color At(const RgbaImage& image, float x, float y) {
    return image.At(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
  }

  render_test::HiddenScreen screen_{375, 667};
  std::unique_ptr<IWindow>& window_ = screen_.window;
  std::unique_ptr<IRenderer>& renderer_ = screen_.renderer;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<RenderSystem> system_;
};

TEST_F(InterfacePicture, BarsFillsGroupsAndTextLandOverTheWorld) {
  Scene& scene = engine_->GetScene();
  SceneObject* back = MakeCanvas(scene, "Back", 0);
  // A top bar across the screen, red.
  MakeRect(back, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {}})
      ->GetComponent<Image>()
      ->color = {1, 0, 0, 1};
  // A bar filled halfway from the left, green.
  auto* fill =
      MakeRect(back, "Fill", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {}})->GetComponent<Image>();
  fill->color = {0, 1, 0, 1};
  fill->type = ImageType::Filled;
  fill->fillAmount = 0.5f;
  // A white panel at half group alpha in the middle.
  SceneObject* panel =
      MakeRect(back, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0}});
  panel->GetComponent<Image>()->color = {1, 1, 1, 1};
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // A later canvas covers the top bar's left end in blue, with white text on it.
  SceneObject* front = MakeCanvas(scene, "Front", 5);
  MakeRect(front, "Badge", {{0, 1}, {0, 1}, {0, 1}, {200, 150}, {}})->GetComponent<Image>()->color =
      {0, 0, 1, 1};
  auto* label =
      MakeRect<Text>(front, "Gold", {{0, 1}, {0, 1}, {0, 1}, {200, 150}, {}})->GetComponent<Text>();
  label->text = "8888";
  label->fontSize = 90;
  label->color = {1, 1, 1, 1};

  RgbaImage image = Draw();
  ASSERT_FALSE(image.Empty());
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  const float s = w / 750;  // canvas units to pixels

  Color bar = At(image, w * 0.75f, h - 40 * s);
  EXPECT_GT(bar.r, 0.9f);
  EXPECT_LT(bar.b, 0.1f);
  Color badge = At(image, 190 * s, h - 140 * s);
  EXPECT_GT(badge.b, 0.9f);
  EXPECT_LT(badge.r, 0.1f);
  EXPECT_GT(At(image, w * 0.25f, 100 * s).g, 0.9f);
  EXPECT_LT(At(image, w * 0.75f, 100 * s).g, 0.1f);
  EXPECT_NEAR(At(image, w * 0.5f, h * 0.5f).r, 0.5f, 0.06f);
  if (GuiService::Of(*engine_).Fonts().HasGlyphs()) {
    int white = 0;
    for (int y = static_cast<int>(h - 150 * s); y < static_cast<int>(h); ++y)
      for (int x = 0; x < static_cast<int>(200 * s); ++x) {
        Color c = At(image, static_cast<float>(x), static_cast<float>(y));
        white += c.r > 0.8f && c.b > 0.8f;
      }
    EXPECT_GT(white, 100) << "the label's glyphs";
    EXPECT_GT(system_->InterfaceStats().glyphs, 3);
  }
  EXPECT_GE(system_->LastOverlay().items.size(), 2u);
}

TEST_F(InterfacePicture, AtlasSpritesWearTheirPartOfThePicture) {
  Resources::SetRoot(TIDECATCH_SOURCE_DIR "/content");
  SpriteAtlas::ClearCache();
  ClearTextureCache();
  SceneObject* c = MakeCanvas(engine_->GetScene(), "C");
  auto* coin = MakeRect(c, "Coin", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {}})
                   ->GetComponent<Image>();
  coin->atlas = "UI";
  coin->spriteName = "iconCoin@2x";
  auto* diamond =
      MakeRect(c, "Diamond", {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {}})->GetComponent<Image>();
  diamond->atlas = "UI";
  diamond->spriteName = "coinDiamond@2x";
  RgbaImage image = Draw();
  ASSERT_NE(coin->GetSprite(), nullptr) << "the atlas has no gold coin";
  // Gold over most of the coin, the diamond's purple over a good part of its square, black
  // around them.
  const float s = image.width / 750.0f;
  auto share = [&](Rect r, bool (*looks)(Color)) {
    int hits = 0, all = 0;
    for (float y = r.y; y < r.YMax(); y += 2)
      for (float x = r.x; x < r.XMax(); x += 2, ++all) hits += looks(At(image, x * s, y * s));
    return static_cast<float>(hits) / static_cast<float>(all);
  };
  auto gold = [](Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; };
  auto purple = [](Color c) { return c.b > 0.6f && c.b > c.g + 0.15f && c.r > 0.4f; };
  EXPECT_GT(share({225, 517, 300, 300}, gold), 0.4f);
  EXPECT_GT(share({0, 0, 200, 200}, purple), 0.1f);
  EXPECT_EQ(share({0, 0, 200, 200}, gold), 0);
  EXPECT_LT(At(image, image.width * 0.5f, image.height * 0.9f).r, 0.05f);
  // Both sprites share the atlas's picture: one batch.
  EXPECT_EQ(system_->LastOverlay().items.size(), 1u);
  ClearTextureCache();
  SpriteAtlas::ClearCache();
}

// A label on a world-space canvas (island tips, fence requirements) stands in the scene: seen
// where the camera puts its plane, and hidden by what stands in front of it.
TEST_F(InterfacePicture, WorldSpaceLabelsStandInTheScene) {
  Scene& scene = engine_->GetScene();
  Camera* cam = FaceTheOrigin();
  SceneObject* plane = scene.CreateObject("Tip");
  auto* canvas = plane->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  auto* rect = plane->GetComponent<RectTransform>();
  rect->sizeDelta = {400, 200};
  // Built in code the canvas starts as a screen one, which centres it on the screen; templates
  // set the mode before that happens.
  plane->Transform().SetPosition({0, 0, 0});
  plane->Transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  MakeRect(plane, "Panel", Stretch())->GetComponent<Image>()->color = {0, 0, 1, 1};
  auto* label = MakeRect<Text>(plane, "txt", Stretch())->GetComponent<Text>();
  label->text = "Lv 2";
  label->fontSize = 150;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = {1, 1, 1, 1};

  RgbaImage image = Draw();
  ASSERT_FALSE(system_->LastList().items.empty());
  EXPECT_TRUE(system_->LastOverlay().items.empty());
  Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
  Vec3 edge = cam->WorldToScreenPoint({1.9f, 0, 0});
  EXPECT_GT(At(image, edge.x, edge.y).b, 0.9f) << "the panel";
  if (GuiService::Of(*engine_).Fonts().HasGlyphs()) {
    int white = 0;
    float half = std::fabs(edge.x - centre.x);
    for (float y = centre.y - half / 2; y < centre.y + half / 2; y += 1)
      for (float x = centre.x - half; x < centre.x + half; x += 1) {
        Color c = At(image, x, y);
        white += c.r > 0.8f && c.g > 0.8f;
      }
    EXPECT_GT(white, 200) << "the label's glyphs";
  }

  // A wall between the camera and the tip hides it.
  SceneObject* wall = scene.CreateObject("Wall");
  wall->Transform().SetPosition({0, 0, -2});
  auto* box = wall->AddComponent<MeshRenderer>();
  box->SetPrimitive({.name = "box", .size = {10, 10, 0.5f}});
  box->SetColor({1, 0, 0, 1});
  Color hidden = At(Draw(), centre.x, centre.y);
  EXPECT_GT(hidden.r, 0.3f);
  EXPECT_LT(hidden.b, 0.1f);
}

TEST_F(InterfacePicture, TextMeshesReadFromTheFrontAndStartAtTheirAnchor) {
  if (!GuiService::Of(*engine_).Fonts().HasGlyphs()) GTEST_SKIP() << "no font with glyphs";
  Camera* cam = FaceTheOrigin();
  SceneObject* o = engine_->GetScene().CreateObject("txtDesc");
  auto* label = o->AddComponent<TextMesh>();
  label->text = "Lv 3\nrequire";
  label->size = 1.5f;
  label->anchor = TextMesh::Anchor::MiddleLeft;
  RgbaImage image = Draw();
  EXPECT_EQ(system_->InterfaceStats().labels, 1);
  Vec3 origin = cam->WorldToScreenPoint({0, 0, 0});
  int left = 0, right = 0, above = 0, below = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      Color c = At(image, static_cast<float>(x), static_cast<float>(y));
      if (c.r < 0.6f) continue;
      (x < origin.x ? left : right)++;
      (y > origin.y ? above : below)++;
    }
  // Anchored at the left middle: everything to the right, about as much above as below.
  EXPECT_GT(right, 300);
  EXPECT_LT(left, right / 50 + 5);
  EXPECT_GT(above, right / 5);
  EXPECT_GT(below, right / 5);
  // Read from the front an L has its foot to the right: the ink's lower right holds far more
  // than its upper right. From behind it would be the other way round.
  label->text = "L";
  label->size = 4;
  label->anchor = TextMesh::Anchor::MiddleCenter;
  RgbaImage l = Draw();
  int x0 = l.width, x1 = 0, y0 = l.height, y1 = 0;
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x)
      if (At(l, static_cast<float>(x), static_cast<float>(y)).r > 0.6f) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  ASSERT_LT(x0, x1);
  int upperRight = 0, lowerRight = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = (x0 + x1) / 2 + 1; x <= x1; ++x)
      if (At(l, static_cast<float>(x), static_cast<float>(y)).r > 0.6f)
        (y > (y0 + y1) / 2 ? upperRight : lowerRight)++;
  EXPECT_GT(lowerRight, 4 * upperRight + 10);

  // Disabled or empty, a label draws nothing.
  label->SetEnabled(false);
  Draw();
  EXPECT_EQ(system_->InterfaceStats().labels, 0);
}

TEST_F(InterfacePicture, AnOutlineRimsEveryMeshOfItsObject) {
  Camera* cam = FaceTheOrigin();
  Scene& scene = engine_->GetScene();
  SceneObject* fish = scene.CreateObject("Fish");
  SceneObject* body = scene.CreateObject("Body", &fish->Transform());
  auto* mesh = body->AddComponent<MeshRenderer>();
  mesh->SetPrimitive({.name = "box", .size = {2, 2, 2}});
  mesh->SetColor({0, 0, 1, 1});
  auto* outline = fish->AddComponent<Outlinable>();
  outline->color = {1, 1, 0, 1};
  outline->width = 0.3f;
  RgbaImage lit = Draw();
  ASSERT_EQ(system_->LastList().items.size(), 1u);
  EXPECT_FLOAT_EQ(system_->LastList().items[0].outlineWidth, 0.3f);
  Vec3 rim = cam->WorldToScreenPoint({1.12f, 0, -1});
  Color c = At(lit, rim.x, rim.y);
  EXPECT_GT(c.r, 0.8f);
  EXPECT_GT(c.g, 0.8f);
  EXPECT_LT(c.b, 0.2f);
  outline->SetEnabled(false);
  RgbaImage plain = Draw();
  EXPECT_FLOAT_EQ(system_->LastList().items[0].outlineWidth, 0);
  EXPECT_LT(At(plain, rim.x, rim.y).r, 0.1f);
}

TEST_F(InterfacePicture, LeftOutWhenAskedAndNothingDrawnWithoutCanvases) {
  RgbaImage bare = Draw();
  EXPECT_TRUE(system_->LastOverlay().items.empty());
  SceneObject* c = MakeCanvas(engine_->GetScene(), "C");
  MakeRect(c, "All", Stretch())->GetComponent<Image>()->color = {1, 1, 0, 1};
  EXPECT_GT(At(Draw(), 10, 10).g, 0.9f);
  system_->drawInterface = false;
  EXPECT_LT(At(Draw(), 10, 10).g, 0.1f);
  EXPECT_LT(At(bare, 10, 10).g, 0.1f);
}

}  // namespace

TEST_F(InterfacePicture, ALabelsShadowLiesJustBelowAndRightOfItsLetters) {
  if (!GuiService::Of(*engine_).Fonts().HasGlyphs()) GTEST_SKIP() << "no font with glyphs";
  FaceTheOrigin();
  TextMesh* label = GainText();
  // Ink bounds of the white letters and of the red shadow.
  struct Ink {
    int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1, n = 0;
    void Add(int x, int y) {
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      ++n;
    }
  };
  auto inks = [&](const RgbaImage& image, Ink& white, Ink& red) {
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        Color c = At(image, static_cast<float>(x), static_cast<float>(y));
        if (c.r > 0.8f && c.g > 0.8f) white.Add(x, y);
        if (c.r > 0.5f && c.g < 0.2f) red.Add(x, y);
      }
  };
  Ink plainWhite, plainRed;
  inks(Draw(), plainWhite, plainRed);
  EXPECT_GT(plainWhite.n, 100);
  EXPECT_EQ(plainRed.n, 0) << "no shadow unless one is asked for";

  label->shadow = {1, 0, 0, 1};
  Ink white, red;
  inks(Draw(), white, red);
  ASSERT_GT(red.n, 20);
  // The letters stay where they were and cover most of their shadow.
  EXPECT_EQ(white.x0, plainWhite.x0);
  EXPECT_LT(red.n, white.n);
  // A sixteenth of the size to the right and down (screen points count upwards).
  EXPECT_GT(red.x1, white.x1);
  EXPECT_GE(red.x0, white.x0);
  EXPECT_LT(red.y0, white.y0);
  EXPECT_LT(red.y1, white.y1);
}

TEST_F(InterfacePicture, ALabelReadsOverTheBlendedThingsOfTheWorld) {
  if (!GuiService::Of(*engine_).Fonts().HasGlyphs()) GTEST_SKIP() << "no font with glyphs";
  FaceTheOrigin();
  GainText();
  // A faint sheet between the camera and the text, as the catch cone lies over a gain text's
  // place in the sorting: a blended item nearer than the label.
  SceneObject* sheet = engine_->GetScene().CreateObject("Cone");
  sheet->Transform().SetPosition({0, 0, -3});
  auto* quad = sheet->AddComponent<MeshRenderer>();
  quad->SetPrimitive({.name = "box", .size = {8, 8, 0.01f}});
  quad->SetColor({1, 0, 0, 0.5f});
  RgbaImage image = Draw();
  int white = 0, tinted = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      Color c = At(image, static_cast<float>(x), static_cast<float>(y));
      if (c.r > 0.9f && c.g > 0.9f) ++white;
      if (c.r > 0.9f && c.g > 0.4f && c.g < 0.7f) ++tinted;
    }
  EXPECT_GT(white, 100) << "the letters drawn over the sheet";
  EXPECT_LT(tinted, white / 10) << "the letters washed by the sheet";
}
