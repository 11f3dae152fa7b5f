/*
 * Shows a single object template on a sea, either as a saved picture or in a window that plays.
 * RunArtStage opens the window and renderer first, then an engine with its tween, physics, font
 * and render systems, and BuildStage fills the scene before any frame runs. Failures come back as
 * 1 for the display, window or screenshot and 2 for the template, each with a line on the error
 * stream.
 */
#include "app/art_stage.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "app/game_session.h"
#include "app/play_loop.h"
#include "app/register_components.h"
#include "platform/camera/camera.h"
#include "platform/gui/font_service.h"
#include "platform/input/window_input.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/physics_system.h"
#include "platform/render/backends.h"
#include "platform/render/render_system.h"
#include "platform/resources/resources.h"
#include "platform/templates/object_template.h"
#include "platform/tween/tween_system.h"

namespace {

using Clock = std::chrono::steady_clock;

// Where the game's camera sits from what it looks at, and the height of the game's sea.
const engine::Vec3 kCameraOffset{6.61f, 30, -25.86f};
constexpr float kSeaLevel = -0.3f;

bool BuildStage(engine::Engine& e, const Options& o, std::ostream& err) {
  engine::Scene& scene = e.GetScene();
  engine::SceneObject* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  // A zoom narrows the view from the game camera's own place, so what is seen keeps the
  // perspective a player sees it in, only larger.
  engine::Camera* camera = cam->AddComponent<engine::Camera>();
  // Size on screen goes with the tangent of half the angle, so the tangent is divided, not the
  // angle: at zoom 2, a 60 degree view becomes about 32.2 degrees, not 30.
  camera->fieldOfView =
      2 * std::atan(std::tan(0.5f * camera->fieldOfView * engine::kDeg2Rad) / o.zoom) *
      engine::kRad2Deg;
  cam->Transform().SetPosition(kCameraOffset);
  cam->Transform().LookAt({0, 0, 0});
  // A sea that does not load is left out without a message; only the requested template decides
  // the result.
  engine::TemplateResult sea = engine::TemplateLibrary::Load("Prefab/Art/Sea");
  if (sea.value)
    engine::TemplateLibrary::Instantiate(*sea.value, nullptr)
        ->Transform()
        .SetPosition({0, kSeaLevel, 0});
  engine::TemplateResult t = engine::TemplateLibrary::Load(o.artTemplate);
  if (!t.value) {
    err << "tidecatch: --art " << o.artTemplate << ": " << t.error << "\n";
    return false;
  }
  engine::TemplateLibrary::Instantiate(*t.value, nullptr);
  return true;
}

}  // namespace

int RunArtStage(const Options& o, std::ostream& out, std::ostream& err) {
  const bool picture = o.mode == Options::Mode::Screenshot;
  if (!picture && !engine::DisplayAvailable() && !o.framesGiven) {
    err << "tidecatch: no display to open the art stage on (DISPLAY is not set); "
           "--screenshot FILE renders a picture\n";
    return 1;
  }
  engine::Resources::SetRoot(o.contentDir.empty() ? DefaultContentDir() : o.contentDir);
  RegisterAllComponents();
  engine::WindowConfig wc;
  if (o.width > 0) {
    wc.width = o.width;
    wc.height = o.height;
  }
  wc.hidden = picture;
  wc.vsync = !picture;
  std::unique_ptr<engine::IWindow> window = engine::CreateSdlWindow(wc);
  // A null window gives a null renderer, so the one check below covers both failures.
  std::unique_ptr<engine::IRenderer> renderer =
      window ? engine::CreateGlRenderer(*window) : nullptr;
  if (!renderer) {
    err << "tidecatch: no window with an OpenGL 3.3 renderer could be opened (the log says why)\n";
    return 1;
  }
  int rc = 0;
  {
    // This inner scope ends the engine before the renderer and window it draws with, which are
    // declared outside.
    engine::Engine e;
    engine::InstallTweenSystem(e);
    engine::PhysicsSystem::Install(e, engine::CreateBulletPhysicsWorld());
    e.Provide<engine::IFontService>(engine::CreateFreeTypeFontService());
    engine::RenderSystem render(*renderer, window.get());
    e.AddSystem(&render);
    if (!BuildStage(e, o, err)) {
      rc = 2;
    } else if (picture) {
      // The fixed step ties the picture to the frame count, not to the machine's speed: 120 frames
      // are always two seconds of animation.
      for (int i = 0; i < o.frames; ++i) e.RunFrame(1.0 / 60.0);
      if (render.Screenshot(o.screenshotPath)) {
        engine::Size s = window->ScreenSize();
        out << "screenshot: " << o.screenshotPath << " (" << s.width << "x" << s.height << ", "
            << o.frames << " frames)\n";
      } else {
        err << "tidecatch: could not write the screenshot to " << o.screenshotPath << "\n";
        rc = 1;
      }
    } else {
      engine::WindowInput input(e, *window);
      PlayLoop loop(e, *window, input);
      const Clock::time_point start = Clock::now();
      // Turn takes the seconds since the start, not since the last turn; when it returns false the
      // thread rests 50 ms instead of spinning.
      while (!loop.Done() && !(o.framesGiven && loop.Frames() >= o.frames))
        if (!loop.Turn(std::chrono::duration<double>(Clock::now() - start).count()))
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Declared after the engine, the render system is destroyed first, so it is taken out while
    // both still exist.
    e.RemoveSystem(&render);
    e.Quit();
  }
  engine::TemplateLibrary::ClearCache();
  return rc;
}
