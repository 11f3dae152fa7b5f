#pragma once
// A game in a window: the session, the window with its renderer, and the turns that play it on
// the wall clock. The desktop's loop and the browser page's animation frame both drive it.
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "app/game_screen.h"
#include "app/game_session.h"
#include "app/options.h"
#include "app/play_loop.h"
#include "platform/engine/system.h"
#include "platform/render/backends.h"
#include "platform/render/frame_times.h"

SessionConfig SessionFor(const Options& o);
engine::WindowConfig WindowFor(const Options& o);
// The antialiasing asked for, or the fallback when none was.
engine::RendererConfig RendererFor(const Options& o, engine::Antialiasing fallback);
// The input script, the art preview and the window to open that the options ask for; false
// (and why, on err) when one cannot be had.
bool InstallScript(const Options& o, engine::Engine& e, std::ostream& err);
bool ShowTemplate(const Options& o, std::ostream& err);
bool CheckWindow(const Options& o, std::ostream& err);

// Opens the window asked for with --open once the game has started up (in its first frame).
class OpenAtStart : public engine::System {
 public:
  OpenAtStart(engine::Engine& e, std::string window);
  ~OpenAtStart() override;
  OpenAtStart(const OpenAtStart&) = delete;
  OpenAtStart& operator=(const OpenAtStart&) = delete;
  void OnAfterFrame() override;

 private:
  engine::Engine& engine_;
  std::string window_;
  bool done_ = false;
};

class StoreQuestion;

class WindowGame {
 public:
  explicit WindowGame(const Options& options);
  ~WindowGame();
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;
  // Opens the window and boots the game: 0, or the exit code with the reason on err (and the
  // fallback, as GameScreen::Open has it).
  int Start(std::ostream& err, std::string_view fallback = {});
  // One turn at a wall-clock reading in seconds: true when a frame ran, false while the window
  // is hidden.
  bool Turn(double wallSeconds);
  // The window was closed, the game asked to quit, the player chose to quit over a store that
  // cannot be used, a stop signal came or the frames asked for have run.
  bool Done() const;
  // Runs the quit hooks (the boat's position is saved) once.
  void Quit();
  // Quits, then the run's exit code, with what went wrong on err.
  int Finish(std::ostream& err);
  // The loop as it stands: frames run, and whether the sound is held for a hidden window.
  int Frames() const { return loop_ ? loop_->Frames() : 0; }
  bool SoundPaused() const { return loop_ && loop_->SoundPaused(); }
  // Shows the last frame now if the renderer holds it back for the next turn (see
  // RenderSystem::PresentPending): before the loop sleeps.
  void PresentPending();
  // Where the last frame's time went (see FrameTimes); null before the window is up.
  const engine::FrameTimes* LastFrameTimes() const;

 private:
  Options options_;
  // Members go in reverse order: what holds the engine's systems before the session.
  std::unique_ptr<GameSession> session_;
  GameScreen screen_;
  std::unique_ptr<OpenAtStart> opener_;
  std::unique_ptr<PlayLoop> loop_;
  std::unique_ptr<StoreQuestion> question_;
};
