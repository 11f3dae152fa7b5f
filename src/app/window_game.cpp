/*
 * Runs the windowed game in single turns, so that a loop outside can own the pace. Start builds
 * the session, the screen and the play loop; then comes Turn until Done is true, and Finish quits
 * and works out the exit code. The helpers before the class turn options into configurations or
 * act on one option each, and succeed at once when that option is empty. Both the window named on
 * the command line and the question about an unusable store wait until the game has come up.
 */
#include "app/window_game.h"

#include "app/autopilot.h"
#include "app/progress_store.h"
#include "app/save_notice.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/stop_signals.h"
#include "platform/gui/input_script.h"
#include "platform/log/log.h"
#include "platform/render/render_system.h"
#include "platform/templates/object_template.h"
#include "ui/store_problem_window.h"
#include "ui/window_mgr.h"

// Sound, music and the handling of an unusable store are left alone here; Start sets them on its
// own copy.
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

// The fallback applies whenever the option's text names no known mode.
engine::RendererConfig RendererFor(const Options& o, engine::Antialiasing fallback) {
  engine::RendererConfig r;
  r.antialiasing = engine::ParseAntialiasing(o.antialias).value_or(fallback);
  return r;
}

// A positive width brings the height along with it; otherwise both keep the window's defaults.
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
  // Having no main camera is no failure: the template is placed all the same and the view is left
  // alone.
  if (engine::Camera* camera = engine::Camera::Main()) {
    const engine::Vec3 kOffset{6.61f, 30, -25.86f};
    // The position must be set before LookAt, which works out the direction from where the camera
    // stands.
    camera->Transform().SetPosition(kOffset);
    camera->Transform().LookAt({0, 0, 0});
  }
  return true;
}

// Loads the template only to learn whether it exists: Shop is looked up as ui/Win_Shop. A mistyped
// name thus ends the start with a message, before OpenAtStart tries to open it.
bool CheckWindow(const Options& o, std::ostream& err) {
  if (o.openWindow.empty()) return true;
  engine::TemplateResult t = engine::TemplateLibrary::Load("ui/Win_" + o.openWindow);
  if (t.value) return true;
  err << "tidecatch: --open " << o.openWindow << ": no such window (" << t.error << ")\n";
  return false;
}

// Registers itself with the engine and unregisters in the destructor, so the engine must outlive
// it.
OpenAtStart::OpenAtStart(engine::Engine& e, std::string window)
    : engine_(e), window_(std::move(window)) {
  engine_.AddSystem(this);
}

OpenAtStart::~OpenAtStart() {
  engine_.RemoveSystem(this);
}

void OpenAtStart::OnAfterFrame() {
  if (done_ || !WindowMgr::Instance().IsOpen("MainWindow")) return;
  // Set before opening, so the window is opened once and does not return after the player closes
  // it.
  done_ = true;
  WindowMgr::Instance().OpenWindow(window_);
}

// What the player is asked when the saved progress cannot be used: quit, or (unless another
// game holds the folder) play on a store that forgets everything at the end.
class StoreQuestion {
 public:
  explicit StoreQuestion(GameSession& session) : session_(session) {}

  void AskOnce() {
    if (asked_ || session_.StoreProblem() == engine::StoreProblem::None) return;
    // AskOnce is called turn after turn, and this flag keeps the question from being put again
    // while it is open or once it is answered.
    asked_ = true;
    const bool inUse = session_.StoreProblem() == engine::StoreProblem::InUse;
    std::string body = session_.StoreError() + ".";
    body += inUse ? "\n\nQuit that game first, then start this one again."
                  : "\n\nPlay without saving: nothing of this game is kept.";
    StoreProblemWindow::Ask(inUse ? "Tidecatch is already running" : "Progress cannot be saved",
                            body, !inUse, [this](bool play) {
                              // Choosing to quit only sets a flag, which Done picks up. The
                              // callback holds `this`, so the question object must live for as
                              // long as the window can answer.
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

WindowGame::WindowGame(const Options& options) : options_(options) {}

// Defined here because StoreQuestion is a complete type only in this file, and destroying the
// pointer to it needs that.
WindowGame::~WindowGame() = default;

// Returns 0 on success, 1 when the window or the game does not come up and 2 when an option cannot
// be carried out.
int WindowGame::Start(std::ostream& err, std::string_view fallback) {
  SessionConfig config = SessionFor(options_);
  config.soundDevice = true;
  // The player is asked what to do about a store that cannot be used, in the game's window.
  config.playWithoutSavingOnProblem = true;
  config.music = "Music";
  session_ = std::make_unique<GameSession>(config);
  if (!screen_.Open(WindowFor(options_), err,
                    RendererFor(options_, engine::Antialiasing::Automatic), fallback))
    return 1;
  if (!session_->Boot()) return 1;
  engine::Engine& e = session_->Engine();
  screen_.Attach(e);
  screen_.render->showFrameStats = options_.showFps;
  // The checks stop at the first failure, so only one problem is reported.
  if (!InstallScript(options_, e, err) || !ShowTemplate(options_, err) ||
      !CheckWindow(options_, err))
    return 2;
  if (!options_.openWindow.empty()) opener_ = std::make_unique<OpenAtStart>(e, options_.openWindow);
  if (options_.autopilot) Autopilot::Install(e);
  // Made only after every check has passed: without a loop, Turn returns false and Done returns
  // true, which covers a failed Start.
  loop_ = std::make_unique<PlayLoop>(e, *screen_.window, *screen_.input);
  question_ = std::make_unique<StoreQuestion>(*session_);
  return 0;
}

bool WindowGame::Turn(double wallSeconds) {
  if (!loop_) return false;
  // The game starts up in its first frame; the question goes over its main window.
  if (loop_->Frames() >= 1) question_->AskOnce();
  return loop_->Turn(wallSeconds);
}

// The test for the loop comes first because question_ is created after it. The frame limit counts
// only if it was given.
bool WindowGame::Done() const {
  return !loop_ || loop_->Done() || question_->QuitChosen() || engine::StopSignal() ||
         (options_.framesGiven && loop_->Frames() >= options_.frames);
}

void WindowGame::PresentPending() {
  if (screen_.render) screen_.render->PresentPending();
}

const engine::FrameTimes* WindowGame::LastFrameTimes() const {
  return screen_.render ? &screen_.render->LastFrameTimes() : nullptr;
}

void WindowGame::Quit() {
  if (session_) session_->Quit();
}

// The player's choice to quit decides the exit code first, then a stop signal, then unsaved
// progress. A summary of failed saves is printed even when the signal's code is the one returned.
int WindowGame::Finish(std::ostream& err) {
  Quit();
  if (!session_) return 1;
  if (question_ && question_->QuitChosen()) {
    err << "tidecatch: " << session_->StoreError() << "\n";
    return ExitCodeFor(session_->StoreProblem());
  }
  const std::string summary = session_->SaveSummary();
  if (!summary.empty()) err << "tidecatch: " << summary << "\n";
  if (engine::StopSignal()) return engine::StopSignalExitCode();
  return summary.empty() ? 0 : kExitNotSaved;
}
