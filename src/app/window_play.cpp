#include "app/window_play.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "app/play_loop.h"
#include "platform/camera/camera.h"
#include "platform/engine/application.h"
#include "platform/gui/input_script.h"
#include "platform/input/window_input.h"
#include "platform/log/log.h"
#include "platform/render/backends.h"
#include "platform/render/render_system.h"
#include "platform/templates/object_template.h"

namespace {

using Clock = std::chrono::steady_clock;

SessionConfig SessionFor(const Options& o) {
  SessionConfig config;
  config.contentDir = o.contentDir;
  config.dataDir = o.dataDir;
  config.memoryStore = o.memoryStore;
  config.seed = o.seed;
  return config;
}

engine::WindowConfig WindowFor(const Options& o) {
  engine::WindowConfig w;
  if (o.width > 0) {
    w.width = o.width;
    w.height = o.height;
  }
  return w;
}

// A window with its renderer and the systems that tie them to one running game. Built after the
// session boots and gone before it ends, so every system leaves the loop while the engine lives.
struct Screen {
  std::unique_ptr<engine::IWindow> window;
  std::unique_ptr<engine::IRenderer> renderer;
  std::unique_ptr<engine::WindowInput> input;
  std::unique_ptr<engine::RenderSystem> render;
  engine::Engine* engine = nullptr;

  bool Open(const engine::WindowConfig& config, std::ostream& err) {
    window = engine::CreateSdlWindow(config);
    if (!window) {
      err << "tidecatch: no window with OpenGL 3.3 could be opened (the log says why); "
             "--headless plays without one\n";
      return false;
    }
    renderer = engine::CreateGlRenderer(*window);
    if (!renderer) {
      err << "tidecatch: the window has no usable OpenGL 3.3 renderer (the log says why)\n";
      return false;
    }
    return true;
  }
  void Attach(engine::Engine& e) {
    engine = &e;
    input = std::make_unique<engine::WindowInput>(e, *window);
    render = std::make_unique<engine::RenderSystem>(*renderer, window.get());
    e.AddSystem(render.get());
  }
  ~Screen() {
    if (engine && render) engine->RemoveSystem(render.get());
    render.reset();
    input.reset();
    renderer.reset();
    window.reset();
  }
};

bool InstallScript(const Options& o, engine::Engine& e, std::ostream& err) {
  std::string error;
  if (o.inputScript.empty() || engine::InstallInputScript(e, o.inputScript, error)) return true;
  err << "tidecatch: " << error << "\n";
  return false;
}

// The art preview: the template at the world's origin, seen from the game's camera offset.
bool ShowTemplate(const Options& o, std::ostream& err) {
  if (o.showTemplate.empty()) return true;
  engine::TemplateResult t = engine::TemplateLibrary::Load(o.showTemplate);
  if (!t.value) {
    err << "tidecatch: --show " << o.showTemplate << ": " << t.error << "\n";
    return false;
  }
  engine::TemplateLibrary::Instantiate(*t.value, nullptr);
  if (engine::Camera* camera = engine::Camera::Main()) {
    const engine::Vec3 kOffset{6.61f, 30, -25.86f};
    camera->Transform().SetPosition(kOffset);
    camera->Transform().LookAt({0, 0, 0});
  }
  return true;
}

}  // namespace

int RunWindow(const Options& o, std::ostream& err) {
  if (!engine::DisplayAvailable() && !o.framesGiven) {
    err << "tidecatch: no display to open the game window on (DISPLAY is not set); "
           "--headless --frames N plays without one, --screenshot FILE renders a picture\n";
    return 1;
  }
  SessionConfig config = SessionFor(o);
  config.soundDevice = true;
  config.music = "Music";
  GameSession session(config);
  Screen screen;
  if (!screen.Open(WindowFor(o), err)) return 1;
  session.Boot();
  engine::Engine& e = session.Engine();
  screen.Attach(e);
  if (!InstallScript(o, e, err) || !ShowTemplate(o, err)) return 2;
  if (o.autopilot) Autopilot::Install(e);

  PlayLoop loop(e, *screen.window, *screen.input);
  const Clock::time_point start = Clock::now();
  while (!loop.Done() && !(o.framesGiven && loop.Frames() >= o.frames)) {
    const Clock::time_point turnStart = Clock::now();
    if (!loop.Turn(std::chrono::duration<double>(turnStart - start).count())) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    // Vertical sync paces the loop where the driver gives it; where it does not, hold the game's
    // frame rate rather than spin a core.
    int fps = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60;
    auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (Clock::now() - turnStart < interval * 9 / 10)
      std::this_thread::sleep_until(turnStart + interval);
  }
  session.Quit();
  return 0;
}

int RunScreenshot(const Options& o, std::ostream& out, std::ostream& err) {
  SessionConfig config = SessionFor(o);
  // A picture of the game is not a reason to touch saved progress: unless a folder is named,
  // it plays on a fresh in-memory store.
  if (o.dataDir.empty()) config.memoryStore = true;
  GameSession session(config);
  engine::WindowConfig wc = WindowFor(o);
  wc.hidden = true;
  wc.vsync = false;
  Screen screen;
  if (!screen.Open(wc, err)) return 1;
  session.Boot();
  engine::Engine& e = session.Engine();
  int frames = o.frames;
  if (o.autopilot) {
    // Minutes of play are simulated undrawn; only the last second is drawn, so that trails,
    // particles and tweens in the picture are the ones a player would see.
    Autopilot::Install(e);
    const int undrawn = std::max(0, frames - 60);
    session.RunFrames(undrawn);
    frames -= undrawn;
  }
  screen.Attach(e);
  if (!InstallScript(o, e, err) || !ShowTemplate(o, err)) return 2;
  session.RunFrames(frames);
  bool written = screen.render->Screenshot(o.screenshotPath);
  session.Quit();
  if (!written) {
    err << "tidecatch: could not write the screenshot to " << o.screenshotPath << "\n";
    return 1;
  }
  engine::Size s = screen.window->ScreenSize();
  out << "screenshot: " << o.screenshotPath << " (" << s.width << "x" << s.height << ", "
      << o.frames << " frames)\n";
  return 0;
}
