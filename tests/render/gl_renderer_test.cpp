#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "hidden_screen.h"
#include "platform/log/log.h"
#include "platform/render/backends.h"
#include "platform/render/mesh_chunks.h"
#include "platform/render/texture.h"
#include "render/test_scene.h"

using namespace engine;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 480;

// One offscreen window for the whole suite: contexts are slow to make on a software rasteriser.
class GlPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    screen_ = new render_test::HiddenScreen(kWidth, kHeight);
    window_ = screen_->window.get();
    renderer_ = screen_->renderer.get();
  }
  static void TearDownTestSuite() {
    delete screen_;
    screen_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(window_, nullptr) << "no offscreen GL window";
    ASSERT_NE(renderer_, nullptr) << "no GL renderer";
  }

  static RgbaImage Draw(const RenderList& list) {
    Size s = window_->ScreenSize();
    renderer_->BeginFrame(s.width, s.height);
    renderer_->Submit(list);
    renderer_->EndFrame();
    RgbaImage image;
    EXPECT_TRUE(renderer_->ReadPixels(image));
    window_->Swap();
    return image;
  }

  static render_test::HiddenScreen* screen_;
  static IWindow* window_;
  static IRenderer* renderer_;
};

render_test::HiddenScreen* GlPicture::screen_ = nullptr;
IWindow* GlPicture::window_ = nullptr;
IRenderer* GlPicture::renderer_ = nullptr;

bool Near(Color a, Color b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
         std::fabs(a.b - b.b) <= tolerance;
}

Vec2 ScreenOf(const CameraParams& cam, Vec3 world) {
  Vec3 s = cam.WorldToScreen(world, kWidth, kHeight);
  return {s.x, s.y};
}

Color Pixel(const RgbaImage& image, Vec2 at) {
  return image.At(static_cast<int>(at.x), static_cast<int>(at.y));
}

RenderList SolidList(Color clear) {
  RenderList list;
  Vec3 eye{0, 0, -10};
  list.camera = CameraParams::FromPose(eye, Quat::Identity(), 40,
                                       static_cast<float>(kWidth) / kHeight, 0.1f, 100);
  list.camera.clearColor = clear;
  return list;
}

}  // namespace

TEST_F(GlPicture, WindowReportsItsSizeAndHasAContext) {
  EXPECT_EQ(window_->ScreenSize(), (Size{kWidth, kHeight}));
  EXPECT_TRUE(window_->HasGraphicsContext());
  EXPECT_EQ(renderer_->Name(), "gl33");
}

TEST_F(GlPicture, HarbourSceneShowsSeaBoatIslandAndBlendedDisc) {
  render_test::Harbour h;
  RenderList list = render_test::HarbourList(h, kWidth, kHeight);
  RgbaImage image = Draw(list);
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  RenderStats stats = renderer_->Stats();
  EXPECT_EQ(stats.drawCalls, static_cast<int>(list.items.size()));
  EXPECT_EQ(stats.skipped, 0);

  // The sea fills most of the picture: blue well above red.
  int blue = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color c = image.At(x, y);
      if (c.b > c.r + 0.25f && c.b > 0.45f) ++blue;
    }
  EXPECT_GT(blue, kWidth * kHeight * 6 / 10);

  Color boat = Pixel(image, ScreenOf(list.camera, h.boat + Vec3{0, 0.25f, 0.8f}));
  EXPECT_GT(boat.r, 0.6f);
  EXPECT_GT(boat.r, boat.g + 0.3f);
  EXPECT_GT(boat.r, boat.b + 0.3f);

  Color island = Pixel(image, ScreenOf(list.camera, h.island + Vec3{1.5f, 0.5f, -2.5f}));
  EXPECT_GT(island.g, island.r + 0.1f);
  EXPECT_GT(island.g, island.b + 0.1f);

  // The disc is unlit, so its pixel must be exactly the blend of its colour over the sea.
  RgbaImage without = Draw(render_test::HarbourList(h, kWidth, kHeight, false));
  Vec2 at = ScreenOf(list.camera, h.disc + Vec3{1, 0, 1});
  Color under = Pixel(without, at), over = Pixel(image, at);
  float a = h.discColor.a;
  Color expected{h.discColor.r * a + under.r * (1 - a), h.discColor.g * a + under.g * (1 - a),
                 h.discColor.b * a + under.b * (1 - a), 1};
  EXPECT_TRUE(Near(over, expected, 3 / 255.0f))
      << over.r << " " << over.g << " " << over.b << " vs " << expected.r << " " << expected.g
      << " " << expected.b;
  EXPECT_FALSE(Near(over, under, 0.1f));
  EXPECT_FALSE(Near(over, h.discColor, 0.1f));

  if (const char* shot = std::getenv("TIDECATCH_RENDER_SHOT")) {
    EXPECT_TRUE(WritePng(image, shot));
  }
}

TEST_F(GlPicture, BlendedItemsDrawFarToNearWhateverTheSubmissionOrder) {
  RenderList list = SolidList({0, 0, 0, 1});
  auto quad = std::make_shared<Mesh>(MeshBuilder::Grid(4, 4, 1, 1));
  Material red{.shader = ShaderKind::Unlit,
               .color = {1, 0, 0, 0.5f},
               .transparent = true,
               .doubleSided = true};
  Material blue = red;
  blue.color = {0, 0, 1, 0.5f};
  // Grids face +y; turned to face the camera, the near one (red) submitted first.
  Quat face = Quat::Euler(-90, 0, 0);
  list.Add(quad, red, Mat4::TRS({0, 0, -2}, face, Vec3::One()));
  list.Add(quad, blue, Mat4::TRS({0, 0, 2}, face, Vec3::One()));
  RgbaImage image = Draw(list);
  Color c = image.At(kWidth / 2, kHeight / 2);
  // Blue over black, then red over that: red 0.5, blue 0.25.
  EXPECT_NEAR(c.r, 0.5f, 0.02f);
  EXPECT_NEAR(c.b, 0.25f, 0.02f);
  EXPECT_NEAR(c.g, 0.0f, 0.02f);
}

TEST_F(GlPicture, MirroredTransformDrawsTheSameOutsideFaces) {
  auto box = std::make_shared<Mesh>(MeshBuilder::Box({3, 3, 3}));
  Material m{.color = HexColor(0xF25C54)};
  Quat tilt = Quat::Euler(25, 35, 0);
  RenderList plain = SolidList({0, 0, 0, 1});
  plain.camera = CameraParams::FromPose({0, 4, -10}, Quat::Euler(20, 0, 0), 40,
                                        static_cast<float>(kWidth) / kHeight, 0.1f, 100);
  RenderList mirrored = plain;
  plain.Add(box, m, Mat4::TRS({}, tilt, Vec3::One()));
  // A cube mirrored in all three axes occupies the same faces, now wound the other way round.
  mirrored.Add(box, m, Mat4::TRS({}, tilt, {-1, -1, -1}));
  RgbaImage a = Draw(plain), b = Draw(mirrored);
  int differing = 0, covered = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color ca = a.At(x, y);
      if (ca.r > 0.05f) ++covered;
      if (!Near(ca, b.At(x, y), 4 / 255.0f)) ++differing;
    }
  EXPECT_GT(covered, 2000);
  EXPECT_LT(differing, covered / 50);
}

TEST_F(GlPicture, EditedMeshIsUploadedAgainOnlyWhenMarkedChanged) {
  auto mesh = std::make_shared<Mesh>(MeshBuilder::Grid(3, 3, 1, 1));
  Material m{.shader = ShaderKind::Unlit, .color = {0, 1, 0, 1}, .doubleSided = true};
  RenderList list = SolidList({0, 0, 0, 1});
  list.Add(mesh, m, Mat4::TRS({0, 0, 0}, Quat::Euler(-90, 0, 0), Vec3::One()));
  Vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
  EXPECT_GT(Pixel(Draw(list), centre).g, 0.9f);

  // Moved far to the side: without MarkChanged the old upload is still what gets drawn.
  for (Vec3& p : mesh->positions) p.x += 50;
  EXPECT_GT(Pixel(Draw(list), centre).g, 0.9f);
  mesh->MarkChanged();
  EXPECT_LT(Pixel(Draw(list), centre).g, 0.1f);
}

TEST_F(GlPicture, OutlineDrawsARimAroundTheSilhouetteOnly) {
  auto sphere = std::make_shared<Mesh>(MeshBuilder::Sphere(2, 2));
  Material m{.color = HexColor(0x4FD1C5)};
  RenderList plain = SolidList({0, 0, 0, 1});
  plain.Add(sphere, m, Mat4());
  RenderList outlined = plain;
  outlined.items[0].outlineWidth = 0.2f;
  outlined.items[0].outlineColor = {1, 1, 0, 1};
  RgbaImage a = Draw(plain), b = Draw(outlined);
  int rim = 0, insideChanged = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color ca = a.At(x, y), cb = b.At(x, y);
      bool wasBackground = ca.r + ca.g + ca.b < 0.02f;
      if (wasBackground && cb.r > 0.9f && cb.g > 0.9f && cb.b < 0.1f) ++rim;
      if (!wasBackground && !Near(ca, cb, 2 / 255.0f)) ++insideChanged;
    }
  EXPECT_GT(rim, 300);
  // Only the smoothed edge pixels of the silhouette may change.
  EXPECT_LT(insideChanged, 400);
}

TEST_F(GlPicture, BrokenMeshIsSkippedWithALogLine) {
  auto broken = std::make_shared<Mesh>();
  broken->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  broken->indices = {0, 1, 7};
  RenderList list = SolidList({0, 0, 0, 1});
  list.Add(broken, Material{}, Mat4());
  list.Add(nullptr, Material{}, Mat4());
  LogCapture capture;
  Draw(list);
  EXPECT_EQ(renderer_->Stats().skipped, 2);
  EXPECT_EQ(renderer_->Stats().drawCalls, 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "points at vertex 7"));
}

TEST_F(GlPicture, ScreenshotWritesAPng) {
  RgbaImage image = Draw(SolidList({1, 0.5f, 0, 1}));
  EXPECT_NEAR(image.At(3, 3).g, 0.5f, 0.01f);
  auto path = std::filesystem::temp_directory_path() / "tidecatch_render_shot_test.png";
  ASSERT_TRUE(WritePng(image, path.string()));
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::filesystem::remove(path);
  LogCapture capture;
  EXPECT_FALSE(WritePng(image, "/nonexistent-dir/x.png"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "/nonexistent-dir/x.png"));
}

TEST_F(GlPicture, TextureIsSampledWhereTheMeshPointsAndUploadedAgainWhenChanged) {
  RgbaImage pixels;
  pixels.width = 2;
  pixels.height = 1;
  pixels.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
  auto texture = std::make_shared<Texture>(pixels, false);
  auto quad = std::make_shared<Mesh>();
  quad->positions = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
  quad->uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  quad->indices = {0, 1, 2, 0, 2, 3};
  Material m{.shader = ShaderKind::Unlit, .doubleSided = true, .texture = texture};
  RenderList list = SolidList({0, 0, 0, 1});
  list.Add(quad, m, Mat4());
  Vec2 left = ScreenOf(list.camera, {-1, 0, 0}), right = ScreenOf(list.camera, {1, 0, 0});
  RgbaImage image = Draw(list);
  EXPECT_TRUE(Near(Pixel(image, left), {1, 0, 0, 1}, 0.02f));
  EXPECT_TRUE(Near(Pixel(image, right), {0, 0, 1, 1}, 0.02f));
  texture->image.pixels = {0, 255, 0, 255, 0, 255, 0, 255};
  texture->MarkChanged();
  EXPECT_TRUE(Near(Pixel(Draw(list), left), {0, 1, 0, 1}, 0.02f));
}

TEST_F(GlPicture, OverlayDrawsOverTheWorldInSubmissionOrder) {
  RenderList world = SolidList({0, 0, 0, 1});
  auto box = std::make_shared<Mesh>(MeshBuilder::Box({3, 3, 3}));
  world.Add(box, Material{.color = {1, 0, 0, 1}}, Mat4());
  RenderList ui;
  ui.overlay = true;
  ui.camera = CameraParams::ScreenSpace(kWidth, kHeight);
  auto quad = std::make_shared<Mesh>();
  quad->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  quad->indices = {0, 1, 2, 0, 2, 3};
  Material panel{.shader = ShaderKind::Unlit, .color = {1, 1, 1, 0.5f}, .doubleSided = true};
  Material text = panel;
  text.color = {0, 0, 1, 1};
  // A panel over the centre, then a smaller opaque mark on it: drawn as submitted.
  ui.Add(quad, panel, Mat4::TRS({100, 180, 0}, {}, {120, 120, 1}));
  ui.Add(quad, text, Mat4::TRS({150, 230, 0}, {}, {20, 20, 1}));
  Size s = window_->ScreenSize();
  renderer_->BeginFrame(s.width, s.height);
  renderer_->Submit(world);
  renderer_->Submit(ui);
  renderer_->EndFrame();
  RgbaImage image;
  ASSERT_TRUE(renderer_->ReadPixels(image));
  window_->Swap();
  Color centre = image.At(120, 200);  // red box under the half-white panel
  EXPECT_GT(centre.r, 0.7f);
  EXPECT_GT(centre.g, 0.45f);
  EXPECT_LT(centre.g, 0.55f);
  Color mark = image.At(160, 240);
  EXPECT_TRUE(Near(mark, {0, 0, 1, 1}, 0.02f));
  Color outside = image.At(5, 5);
  EXPECT_TRUE(Near(outside, {0, 0, 0, 1}, 0.02f));
}

// The camera looks along +z from z = -10: a box behind it is left out, the sea (far larger than
// the view) draws only the chunks it can see, and both still draw in one call each.
TEST_F(GlPicture, WhatTheCameraCannotSeeIsLeftOut) {
  RenderList list = SolidList({0, 0, 0, 1});
  auto box = std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2}));
  auto grid = std::make_shared<Mesh>(MeshBuilder::Grid(400, 400, 100, 100));
  Material red{.shader = ShaderKind::Unlit, .color = {1, 0, 0, 1}};
  Material sea{.shader = ShaderKind::Sea, .color = HexColor(0x2E9CCA)};
  list.Add(box, red, Mat4());
  list.Add(box, red, Mat4::TRS({0, 0, -30}, Quat::Identity(), Vec3::One()));
  // Stood up across the view behind the box, like a wall of water.
  list.Add(grid, sea, Mat4::TRS({0, 0, 20}, Quat::Euler(-90, 0, 0), Vec3::One()));
  RgbaImage image = Draw(list);
  RenderStats stats = renderer_->Stats();
  EXPECT_EQ(stats.drawCalls, 2);
  EXPECT_EQ(stats.culled, 1);
  EXPECT_GT(stats.triangles, 12);
  EXPECT_LT(stats.triangles, static_cast<int64_t>(grid->TriangleCount()) / 4)
      << "the sea's unseen chunks were drawn";
  Color centre = image.At(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(Near(centre, {1, 0, 0, 1}, 0.02f));
  Color water = image.At(5, 5);
  EXPECT_GT(water.b, water.r + 0.2f) << "the seen part of the sea is drawn";
}

namespace {

// Pixels that are neither the clear colour nor the triangle's: smoothed edges.
int BlendedPixels(Antialiasing mode, std::string* name, std::string* device) {
  RendererConfig rc;
  rc.antialiasing = mode;
  render_test::HiddenScreen screen(96, 96, rc);
  if (!screen.Ready()) return -1;
  auto& window = screen.window;
  auto& renderer = screen.renderer;
  *name = renderer->AntialiasingName();
  *device = renderer->Device();
  auto triangle = std::make_shared<Mesh>();
  triangle->positions = {{-3, -3, 0}, {3, -2, 0}, {-1, 3, 0}};
  triangle->indices = {0, 1, 2};
  RenderList list;
  list.camera = CameraParams::FromPose({0, 0, -10}, Quat::Identity(), 40, 1, 0.1f, 100);
  list.camera.clearColor = {0, 0, 0, 1};
  list.Add(triangle, Material{.shader = ShaderKind::Unlit, .doubleSided = true}, Mat4());
  Size s = window->ScreenSize();
  renderer->BeginFrame(s.width, s.height);
  renderer->Submit(list);
  renderer->EndFrame();
  RgbaImage image;
  if (!renderer->ReadPixels(image)) return -1;
  int blended = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float v = image.At(x, y).r;
      if (v > 0.05f && v < 0.95f) ++blended;
    }
  return blended;
}

}  // namespace

TEST(GlAntialiasing, MultisamplingSmoothsEdgesWhereAskedOrWhereTheDeviceIsAGpu) {
  std::string name, device;
  int hard = BlendedPixels(Antialiasing::Off, &name, &device);
  ASSERT_GE(hard, 0) << "no offscreen GL window";
  EXPECT_EQ(hard, 0);
  EXPECT_EQ(name, "none");
  EXPECT_GT(BlendedPixels(Antialiasing::Multisample, &name, &device), 20);
  EXPECT_EQ(name, "4x multisampling");
  // Automatic: smooth on a GPU, hard on a software rasteriser, which pays for every sample.
  int automatic = BlendedPixels(Antialiasing::Automatic, &name, &device);
  if (IsSoftwareRasterizer(device)) {
    EXPECT_EQ(automatic, 0) << device;
    EXPECT_EQ(name, "none (software rasteriser)");
  } else {
    EXPECT_GT(automatic, 20) << device;
    EXPECT_EQ(name, "4x multisampling");
  }
}

// A big blended mesh keeps its own triangle order: a triangle listed later lies over one listed
// earlier, even where the chunks a big mesh is cut into would list them the other way round.
TEST_F(GlPicture, BigBlendedMeshDrawsItsTrianglesInTheirOwnOrder) {
  auto mesh = std::make_shared<Mesh>();
  auto add = [&](Vec3 a, Vec3 b, Vec3 c, Color color) {
    auto base = static_cast<uint32_t>(mesh->positions.size());
    mesh->positions.insert(mesh->positions.end(), {a, b, c});
    mesh->colors.insert(mesh->colors.end(), {color, color, color});
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
  };
  // Blue first, around (10, 9.5) and in the last chunk; red second, over it, its centre in the
  // first chunk.
  add({8, 8, 0}, {12, 8, 0}, {10, 12, 0}, {0, 0, 1, 0.5f});
  add({-22, -22, 0}, {14, 6, 0}, {6, 14, 0}, {1, 0, 0, 0.5f});
  // Enough clear specks across the plane for the mesh to be cut into chunks.
  for (int i = 0; i < 1200; ++i) {
    Vec3 p{-25 + static_cast<float>(i % 40) * 1.25f, -25 + static_cast<float>(i / 40) * 1.6f, 0};
    add(p, p + Vec3{0.01f, 0, 0}, p + Vec3{0, 0.01f, 0}, {0, 0, 0, 0});
  }
  ASSERT_GT(SplitIntoChunks(*mesh).chunks.size(), 1u);
  Material m{.shader = ShaderKind::Unlit, .transparent = true, .doubleSided = true};
  RenderList list = SolidList({0, 0, 0, 1});
  // (10, 9.5) of the mesh in the middle of the picture.
  list.Add(mesh, m, Mat4::TRS({-1, -0.95f, 0}, Quat::Identity(), {0.1f, 0.1f, 0.1f}));
  Color c = Draw(list).At(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(c.r, 0.5f, 0.03f) << "red, listed last, lies on top";
  EXPECT_NEAR(c.b, 0.25f, 0.03f);
}

// A picture drawn far smaller than it is (an icon from a big atlas) takes the average of what
// each screen pixel covers when it has mipmaps, instead of whichever texel the pixel's centre
// happens to hit.
TEST_F(GlPicture, AMipmappedTextureDrawnSmallAveragesWhatEachPixelCovers) {
  RgbaImage checker;
  checker.width = checker.height = 64;
  checker.pixels.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t v = (x + y) % 2 ? 255 : 0;
      uint8_t* p = &checker.pixels[static_cast<size_t>(y * 64 + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  auto spread = [&](bool mipmaps) {
    auto texture = std::make_shared<Texture>(checker, true);
    texture->mipmaps = mipmaps;
    // Seven screen pixels for sixty-four texels, from the top left.
    auto quad = std::make_shared<Mesh>();
    quad->positions = {{20, 20, 0}, {27, 20, 0}, {27, 27, 0}, {20, 27, 0}};
    quad->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    RenderList list;
    list.camera = CameraParams::ScreenSpace(kWidth, kHeight);
    list.overlay = true;
    list.Add(quad, Material{.shader = ShaderKind::Unlit, .doubleSided = true, .texture = texture},
             Mat4());
    RgbaImage image = Draw(list);
    float lo = 1, hi = 0;
    for (int y = 21; y < 26; ++y)
      for (int x = 21; x < 26; ++x) {
        float g = image.At(x, y).g;
        lo = std::min(lo, g);
        hi = std::max(hi, g);
      }
    return std::pair{lo, hi};
  };
  auto [lo, hi] = spread(true);
  EXPECT_NEAR(lo, 0.5f, 0.08f);
  EXPECT_NEAR(hi, 0.5f, 0.08f);
  // The same picture without them: pixels land on black or white or between, unevenly.
  auto [plainLo, plainHi] = spread(false);
  EXPECT_GT(plainHi - plainLo, 0.3f) << "the test cannot tell mipmaps from none";
}

// Opaque copies of one mesh are drawn together, each where its matrix puts it and in its own
// colour; a mirrored copy, a smooth-shaded mesh and a blended copy are drawn on their own.
TEST_F(GlPicture, CopiesOfOneMeshDrawInOneCallEachInItsOwnPlaceAndColour) {
  RenderList list = SolidList({0, 0, 0, 1});
  auto box = std::make_shared<Mesh>(MeshBuilder::Box({0.8f, 0.8f, 0.8f}));
  const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  const Vec3 places[] = {{-2, -2, 0}, {2, -2, 0}, {-2, 2, 0}, {2, 2, 0}};
  for (int i = 0; i < 4; ++i)
    list.Add(box, Material{.shader = ShaderKind::Unlit, .color = colours[i]},
             Mat4::TRS(places[i], Quat::Euler(0, 20.0f * i, 0), Vec3::One()));
  RgbaImage image = Draw(list);
  EXPECT_EQ(renderer_->Stats().drawCalls, 1);
  EXPECT_EQ(renderer_->Stats().triangles, 4 * 12);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Near(Pixel(image, ScreenOf(list.camera, places[i])), colours[i], 0.02f))
        << "copy " << i;

  // Lit faceted copies too; a mirrored one, a smooth sphere and a fading copy apart.
  RenderList mixed = SolidList({0, 0, 0, 1});
  for (int i = 0; i < 3; ++i)
    mixed.Add(box, Material{.color = colours[i]},
              Mat4::TRS(places[i], Quat::Identity(), Vec3::One()));
  mixed.Add(box, Material{.color = colours[3]},
            Mat4::TRS(places[3], Quat::Identity(), Vec3{-1, 1, 1}));
  auto sphere = std::make_shared<Mesh>(MeshBuilder::Sphere(0.4f, 1));
  sphere->flatShaded = false;
  sphere->RecalculateNormals();
  mixed.Add(sphere, Material{}, Mat4::TRS({0, 0, 0}, Quat::Identity(), Vec3::One()));
  mixed.Add(sphere, Material{}, Mat4::TRS({0, 1, 0}, Quat::Identity(), Vec3::One()));
  mixed.Add(box, Material{.color = {1, 1, 1, 0.5f}},
            Mat4::TRS({0, -1, 0}, Quat::Identity(), Vec3::One()));
  RgbaImage lit = Draw(mixed);
  // Three copies in one call, the mirrored copy, two smooth spheres, the blended copy.
  EXPECT_EQ(renderer_->Stats().drawCalls, 1 + 1 + 2 + 1);
  for (int i = 0; i < 4; ++i) {
    Color c = Pixel(lit, ScreenOf(mixed.camera, places[i]));
    // Lit, so darker or lighter than the colour, but of its hue.
    const Color& want = colours[i];
    EXPECT_GT(c.r * want.r + c.g * want.g + c.b * want.b, 0.3f) << "copy " << i;
    EXPECT_LT(c.r * (1 - want.r) + c.g * (1 - want.g) + c.b * (1 - want.b), 0.1f) << "copy " << i;
  }
}
