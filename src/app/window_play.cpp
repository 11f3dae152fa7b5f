#include "app/window_play.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/game_screen.h"
#include "app/autopilot.h"
#include "app/game_session.h"
#include "app/play_loop.h"
#include "app/progress_store.h"
#include "app/save_notice.h"
#include "platform/camera/camera.h"
#include "platform/engine/application.h"
#include "platform/engine/stop_signals.h"
#include "platform/engine/system.h"
#include "platform/gui/input_script.h"
#include "platform/input/window_input.h"
#include "platform/log/log.h"
#include "platform/render/backends.h"
#include "platform/render/render_system.h"
#include "platform/templates/object_template.h"
#include "ui/store_problem_window.h"
#include "ui/window_mgr.h"

namespace {

using Clock = std::chrono::steady_clock;

SessionConfig SessionFor(const Options& o) {
  SessionConfig config;
  config.contentDir = o.contentDir;
  config.dataDir = o.dataDir;
  config.memoryStore = o.memoryStore;
  config.seed = o.seed;
  // A window and a picture both show what a player sees, adverts included.
  config.advertsOnScreen = true;
  return config;
}

// The antialiasing asked for, or the fallback when none was.
engine::RendererConfig RendererFor(const Options& o, engine::Antialiasing fallback) {
  engine::RendererConfig r;
  r.antialiasing = engine::ParseAntialiasing(o.antialias).value_or(fallback);
  return r;
}

engine::WindowConfig WindowFor(const Options& o) {
  engine::WindowConfig w;
  if (o.width > 0) {
    w.width = o.width;
    w.height = o.height;
  }
  return w;
}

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

// What the player is asked when the saved progress cannot be used: quit, or (unless another
// game holds the folder) play on a store that forgets everything at the end.
class StoreQuestion {
 public:
  explicit StoreQuestion(GameSession& session) : session_(session) {}

  void AskOnce() {
    if (asked_ || session_.StoreProblem() == engine::StoreProblem::None) return;
    asked_ = true;
    const bool inUse = session_.StoreProblem() == engine::StoreProblem::InUse;
    std::string body = session_.StoreError() + ".";
    body += inUse ? "\n\nQuit that game first, then start this one again."
                  : "\n\nPlay without saving: nothing of this game is kept.";
    StoreProblemWindow::Ask(inUse ? "Tidecatch is already running" : "Progress cannot be saved",
                            body, !inUse, [this](bool play) {
                              quit_ = !play;
                              if (play)
                                if (SaveNotice* n = session_.Engine().Get<SaveNotice>())
                                  n->SetPermanent("playing without saving");
                            });
  }
  bool QuitChosen() const { return quit_; }

 private:
  GameSession& session_;
  bool asked_ = false;
  bool quit_ = false;
};

// Opens the window asked for with --open once the game has started up (in its first frame).
class OpenAtStart : public engine::System {
 public:
  OpenAtStart(engine::Engine& e, std::string window) : engine_(e), window_(std::move(window)) {
    engine_.AddSystem(this);
  }
  ~OpenAtStart() override { engine_.RemoveSystem(this); }
  OpenAtStart(const OpenAtStart&) = delete;
  OpenAtStart& operator=(const OpenAtStart&) = delete;
  void OnAfterFrame() override {
    if (done_ || !WindowMgr::Instance().IsOpen("MainWindow")) return;
    done_ = true;
    WindowMgr::Instance().OpenWindow(window_);
  }

 private:
  engine::Engine& engine_;
  std::string window_;
  bool done_ = false;
};

bool CheckWindow(const Options& o, std::ostream& err) {
  if (o.openWindow.empty()) return true;
  engine::TemplateResult t = engine::TemplateLibrary::Load("ui/Win_" + o.openWindow);
  if (t.value) return true;
  err << "tidecatch: --open " << o.openWindow << ": no such window (" << t.error << ")\n";
  return false;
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
  // The player is asked what to do about a store that cannot be used, in the game's window.
  config.playWithoutSavingOnProblem = true;
  config.music = "Music";
  GameSession session(config);
  GameScreen screen;
  if (!screen.Open(WindowFor(o), err, RendererFor(o, engine::Antialiasing::Automatic))) return 1;
  if (!session.Boot()) return 1;
  engine::Engine& e = session.Engine();
  screen.Attach(e);
  screen.render->showFrameStats = o.showFps;
  if (!InstallScript(o, e, err) || !ShowTemplate(o, err) || !CheckWindow(o, err)) return 2;
  std::unique_ptr<OpenAtStart> opener;
  if (!o.openWindow.empty()) opener = std::make_unique<OpenAtStart>(e, o.openWindow);
  if (o.autopilot) Autopilot::Install(e);

  PlayLoop loop(e, *screen.window, *screen.input);
  StoreQuestion question(session);
  const Clock::time_point start = Clock::now();
  while (!loop.Done() && !question.QuitChosen() && !engine::StopSignal() &&
         !(o.framesGiven && loop.Frames() >= o.frames)) {
    // The game starts up in its first frame; the question goes over its main window.
    if (loop.Frames() >= 1) question.AskOnce();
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
  if (question.QuitChosen()) {
    err << "tidecatch: " << session.StoreError() << "\n";
    return ExitCodeFor(session.StoreProblem());
  }
  const std::string summary = session.SaveSummary();
  if (!summary.empty()) err << "tidecatch: " << summary << "\n";
  if (engine::StopSignal()) return engine::StopSignalExitCode();
  return summary.empty() ? 0 : kExitNotSaved;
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
  if (!screen.Open(wc, err, RendererFor(o, engine::Antialiasing::Multisample))) return 1;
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
