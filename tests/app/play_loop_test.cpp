/*
 * Drives the play loop by hand: events are pushed into a scripted window and time is passed to
 * Turn as a number, so two hidden minutes take no real time. Turn's result tells whether a frame
 * ran, and the recording mixer and window keep the order of the requests made of them. The engine,
 * window and input must outlive the loop built on them, hence the order of the locals.
 */
#include <gtest/gtest.h>

#include "app/play_loop.h"
#include "platform/audio/audio.h"
#include "platform/engine/application.h"
#include "platform/input/window_input.h"
#include "platform/render/window.h"
#include "support/game_harness.h"

using namespace engine;

namespace {

// Counts what the loop asks of the mixer.
class PauseRecorder : public NullAudioMixer {
 public:
  std::vector<bool> calls;
  void SetPaused(bool paused) override { calls.push_back(paused); }
};

// A window that also remembers the screen-saver requests.
class SaverWindow : public ScriptedWindow {
 public:
  std::vector<bool> saver;
  void SetScreenSaver(bool allowed) override { saver.push_back(allowed); }
};

TEST(PlayLoop, HiddenTimeStandsStillAndPausesTheSound) {
  GameHarness game;
  game.Start();
  auto mixer = std::make_unique<PauseRecorder>();
  // The raw pointer is taken before the move, since the engine owns the mixer afterwards.
  PauseRecorder* sound = mixer.get();
  game.Engine().Provide<IAudioMixer>(std::move(mixer));
  SaverWindow window;
  WindowInput input(game.Engine(), window);
  PlayLoop loop(game.Engine(), window, input);

  double t = 0;
  // The last of the thirty turns is at 29/60, about 0.48 s, and t is left at 0.5.
  for (int i = 0; i < 30; ++i, t += 1.0 / 60) EXPECT_TRUE(loop.Turn(t));
  const double before = game.Engine().Clock().unscaledTime;
  EXPECT_GT(before, 0.4);

  InputEvent hide;
  hide.type = InputEventType::Hidden;
  window.Push(hide);
  EXPECT_TRUE(loop.Turn(t));  // the frame that hears of it still runs
  const int framesBefore = loop.Frames();
  EXPECT_FALSE(loop.Turn(t + 5));
  EXPECT_FALSE(loop.Turn(t + 60));
  EXPECT_EQ(loop.Frames(), framesBefore);
  EXPECT_EQ(sound->calls, std::vector<bool>{true});

  InputEvent show;
  show.type = InputEventType::Shown;
  window.Push(show);
  EXPECT_TRUE(loop.Turn(t + 120));
  EXPECT_TRUE(loop.Turn(t + 120 + 1.0 / 60));
  EXPECT_EQ(sound->calls, (std::vector<bool>{true, false}));
  EXPECT_NEAR(loop.PausedSeconds(), 120, 1e-9);
  // Two minutes hidden cost the game no time at all.
  EXPECT_LT(game.Engine().Clock().unscaledTime - before, 0.1);
  // The screen saver follows the sleep switch, asked once until the switch moves.
  ASSERT_EQ(window.saver.size(), 1u);
  EXPECT_EQ(window.saver.back(), Application::sleepTimeout != Application::kNeverSleep);
  int old = Application::sleepTimeout;
  // Moves the switch to its other side, whichever it was on. The value is static, so it is put
  // back before the assertion that could leave the test early.
  Application::sleepTimeout = old == Application::kNeverSleep ? 30 : Application::kNeverSleep;
  loop.Turn(t + 121);
  Application::sleepTimeout = old;
  ASSERT_EQ(window.saver.size(), 2u);
  EXPECT_EQ(window.saver.back(), old == Application::kNeverSleep);
}

TEST(PlayLoop, EndsWhenTheWindowIsClosed) {
  GameHarness game;
  game.Start();
  ScriptedWindow window;
  WindowInput input(game.Engine(), window);
  PlayLoop loop(game.Engine(), window, input);
  EXPECT_FALSE(loop.Done());
  InputEvent quit;
  quit.type = InputEventType::Quit;
  window.Push(quit);
  loop.Turn(0.1);
  EXPECT_TRUE(loop.Done());
}

}  // namespace
