/*
 * Draws one frame of a template scene into a hidden window and checks the colours at chosen world
 * points. The engine runs the render system once, the pixels are read back, and the main camera
 * projects each point to the pixel where it should appear. A spot must therefore be inside the
 * view with nothing nearer in front of it.
 */
#include <gtest/gtest.h>

#include "hidden_screen.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/register_components.h"
#include "platform/render/backends.h"
#include "platform/render/render_system.h"
#include "platform/resources/resources.h"
#include "platform/templates/object_template.h"

using namespace engine;

namespace {

// The art preview scene from the game's camera offset: the things a player must tell apart are
// where the camera puts them and in their colours.
TEST(ArtPicture, HarbourShowsSeaBoatIslandAndTheFishOnTheTrailer) {
  // The content root and the component types must be in place before the template is loaded, since
  // loading looks up both.
  Resources::SetRoot(TIDECATCH_SOURCE_DIR "/content");
  RegisterEngineComponents();
  TemplateLibrary::ClearCache();
  render_test::HiddenScreen screen;
  ASSERT_TRUE(screen.Ready());
  auto& window = screen.window;
  auto& renderer = screen.renderer;
  Engine e;
  RenderSystem system(*renderer, window.get());
  e.AddSystem(&system);
  SceneObject* cam = e.GetScene().CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->Transform().SetPosition({6.61f, 30, -25.86f});
  cam->Transform().LookAt({0, 0, 0});
  TemplateResult t = TemplateLibrary::Load("Prefab/Art/Harbour");
  ASSERT_TRUE(t.value) << t.error;
  TemplateLibrary::Instantiate(*t.value, nullptr);
  e.RunFrame(1 / 60.0);
  EXPECT_EQ(renderer->Stats().skipped, 0);
  // A lower bound, so that an almost empty frame can't pass.
  EXPECT_GT(renderer->Stats().triangles, 2000);
  RgbaImage image;
  ASSERT_TRUE(renderer->ReadPixels(image));
  e.RemoveSystem(&system);

  auto at = [&](Vec3 world) {
    Vec3 s = Camera::Main()->WorldToScreenPoint(world);
    // Screen y counts up from the bottom and image rows down from the top, so y = 0 reads the last
    // row, height - 1.
    return image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
  };
  struct Spot {
    const char* what;
    Vec3 world;
    // The tests compare channels loosely, so small shifts in shading don't fail them.
    bool (*looks)(Color);
  };
  const Spot spots[] = {
      {"open sea, bright blue",
       {-8, 0, 20},
       [](Color c) { return c.b > 0.6f && c.b > c.r + 0.3f; }},
      {"the boat's cabin, white in its shade",
       {0.42f, 0.9f, -0.86f},
       [](Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; }},
      {"the boat's hull, red",
       {0.8f, 0.5f, -1.2f},
       [](Color c) { return c.r > 0.6f && c.r > c.b + 0.3f; }},
      {"the fish on the trailer, orange",
       {0, 1.0f, -3.4f},
       [](Color c) { return c.r > 0.7f && c.g > 0.3f && c.b < 0.4f; }},
      {"the home island's grass",
       {-4, 1.1f, -14},
       [](Color c) { return c.g > 0.6f && c.g > c.b + 0.2f; }},
  };
  for (const Spot& s : spots) {
    Color c = at(s.world);
    EXPECT_TRUE(s.looks(c)) << s.what << ": (" << c.r << ", " << c.g << ", " << c.b << ")";
  }
}

}  // namespace
