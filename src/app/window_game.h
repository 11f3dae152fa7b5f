#pragma once
// A game in a window: the session, the window with its renderer, and the turns that play it on
// the wall clock. The desktop's loop and the browser page's animation frame both drive it.
#include <memory>
#include <ostream>
#include <string_view>

#include "app/game_session.h"
#include "app/options.h"
#include "app/play_loop.h"
#include "platform/input/window_input.h"
#include "platform/render/backends.h"
#include "platform/render/render_system.h"

// A window with its renderer and the systems that tie them to one running game. Built after the
// session boots and gone before it ends, so every system leaves the loop while the engine lives.
struct GameScreen {
  std::unique_ptr<engine::IWindow> window;
  std::unique_ptr<engine::IRenderer> renderer;
  std::unique_ptr<engine::WindowInput> input;
  std::unique_ptr<engine::RenderSystem> render;
  engine::Engine* engine = nullptr;

  // False, with the reason on err, when no window or renderer can be had; `fallback` says what
  // plays without one, where something does (the desktop's --headless).
  bool Open(const engine::WindowConfig& config, std::ostream& err, std::string_view fallback = {});
  void Attach(engine::Engine& e);
  ~GameScreen();
};

SessionConfig SessionFor(const Options& o);
engine::WindowConfig WindowFor(const Options& o);
// The input script and the art preview the options ask for; false (and why, on err) when one
// cannot be had.
bool InstallScript(const Options& o, engine::Engine& e, std::ostream& err);
bool ShowTemplate(const Options& o, std::ostream& err);

class WindowGame {
 public:
  explicit WindowGame(const Options& options);
  ~WindowGame();
  // Opens the window and boots the game: 0, or the exit code with the reason on err (and the
  // fallback, as GameScreen::Open has it).
  int Start(std::ostream& err, std::string_view fallback = {});
  // One turn at a wall-clock reading in seconds: true when a frame ran, false while the window
  // is hidden.
  bool Turn(double wallSeconds);
  // The window was closed, the game asked to quit or the frames asked for have run.
  bool Done() const;
  // Runs the quit hooks (the boat's position is saved) once.
  void Quit();
  // The loop as it stands: frames run, and whether the sound is held for a hidden window.
  int Frames() const { return loop_ ? loop_->Frames() : 0; }
  bool SoundPaused() const { return loop_ && loop_->SoundPaused(); }

 private:
  Options options_;
  std::unique_ptr<GameSession> session_;
  GameScreen screen_;
  std::unique_ptr<PlayLoop> loop_;
};
