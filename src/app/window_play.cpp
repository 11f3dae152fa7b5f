#include "app/window_play.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/autopilot.h"
#include "app/game_screen.h"
#include "app/game_session.h"
#include "app/progress_store.h"
#include "app/window_game.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/render/backends.h"
#include "platform/render/render_system.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kWithoutWindow = "--headless plays without one";

}  // namespace

int RunWindow(const Options& o, std::ostream& err) {
  if (!engine::DisplayAvailable() && !o.framesGiven) {
    err << "tidecatch: no display to open the game window on (DISPLAY is not set); "
           "--headless --frames N plays without one, --screenshot FILE renders a picture\n";
    return 1;
  }
  WindowGame game(o);
  if (int code = game.Start(err, kWithoutWindow)) return code;
  const Clock::time_point start = Clock::now();
  while (!game.Done()) {
    const Clock::time_point turnStart = Clock::now();
    if (!game.Turn(std::chrono::duration<double>(turnStart - start).count())) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    // Vertical sync paces the loop where the driver gives it; where it does not, hold the game's
    // frame rate rather than spin a core.
    int fps = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60;
    auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (Clock::now() - turnStart < interval * 9 / 10) {
      game.PresentPending();
      std::this_thread::sleep_until(turnStart + interval);
    }
  }
  return game.Finish(err);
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
  GameScreen screen;
  // A picture is drawn once: it takes the smoothest edges whatever the device.
  if (!screen.Open(wc, err, RendererFor(o, engine::Antialiasing::Multisample), kWithoutWindow))
    return 1;
  if (!session.Boot()) {
    if (session.StoreProblem() == engine::StoreProblem::None) return 1;
    err << "tidecatch: " << session.StoreError() << "\n";
    return ExitCodeFor(session.StoreProblem());
  }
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
  if (!InstallScript(o, e, err) || !ShowTemplate(o, err) || !CheckWindow(o, err)) return 2;
  std::unique_ptr<OpenAtStart> opener;
  if (!o.openWindow.empty()) opener = std::make_unique<OpenAtStart>(e, o.openWindow);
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
