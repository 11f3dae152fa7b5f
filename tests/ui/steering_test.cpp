/*
 * Drives a headless game with scripted pointer, key and stick events and checks the control
 * messages that reach the bus. Each test builds its own Steered, pushes events into the window,
 * runs frames so the game takes them in, then reads the CtrlDown, CtrlDrag and CtrlUp messages
 * back as text. Comparing text lets a whole exchange, order and values included, be checked with
 * one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/window_input.h"
#include "platform/render/window.h"
#include "support/bus_recorder.h"
#include "support/game_harness.h"
#include "ui/key_steering.h"

using namespace engine;

namespace {

// The game booted headless with a scripted window feeding it, as the real window does.
struct Steered {
  GameHarness game;
  ScriptedWindow window{{540, 960}};
  std::unique_ptr<WindowInput> input;
  BusRecorder bus;

  // The game must have started before WindowInput is given its engine. One frame then lets
  // start-up settle, and clearing the recorder keeps those messages out of the counts.
  Steered() {
    game.Start();
    input = std::make_unique<WindowInput>(game.Engine(), window);
    game.Frames(1);
    bus.Clear();
  }
  // The destructor body runs before the members go, so the input is released while the bus is
  // still there; by member order alone the bus would go first.
  ~Steered() { input.reset(); }

  // Reads without clearing, so a later call returns the earlier lines too. A line is the type's
  // name and then its values, as in "CtrlDrag Vec2 (0, 1)".
  std::vector<std::string> Steering() const {
    std::vector<std::string> out;
    for (const auto& m : bus.Messages()) {
      if (m.type != SendType::CtrlDown && m.type != SendType::CtrlDrag &&
          m.type != SendType::CtrlUp)
        continue;
      std::string line(EnumMemberName(m.type));
      for (const auto& v : m.values) line += " " + v;
      out.push_back(line);
    }
    return out;
  }
};

TEST(Steering, ADragUpAndTheWKeyGiveTheSameMessages) {
  std::vector<std::string> byDrag, byKey;
  {
    Steered s;
    // Window pixels count down from the top: up the screen is a smaller y.
    s.window.PushPointer(InputEventType::PointerDown, {270, 600});
    s.game.Frames(1);
    // A 300 pixel drag has to give the same text as a held W, so the length of the drag must not
    // show in the vector.
    s.window.PushPointer(InputEventType::PointerMove, {270, 300});
    s.game.Frames(1);
    s.window.PushPointer(InputEventType::PointerUp, {270, 300});
    s.game.Frames(1);
    byDrag = s.Steering();
  }
  {
    Steered s;
    s.window.PushKey(InputEventType::KeyDown, Key::W);
    s.game.Frames(3);
    s.window.PushKey(InputEventType::KeyUp, Key::W);
    s.game.Frames(2);
    byKey = s.Steering();
  }
  ASSERT_EQ(byDrag.size(), 3u) << ::testing::PrintToString(byDrag);
  EXPECT_EQ(byDrag, byKey);
  EXPECT_EQ(byKey.front().rfind("CtrlDown", 0), 0u);
  EXPECT_EQ(byKey.back().rfind("CtrlUp", 0), 0u);
}

TEST(Steering, KeysAndTheStickGiveTheJoystickVector) {
  struct Case {
    std::vector<Key> keys;
    Vec2 stick;
    Vec2 want;
  };
  // One over the square root of two: W with D is (1, 1) scaled back to length 1.
  const float d = 0.70710678f;
  const Case cases[] = {
      {{Key::W}, {}, {0, 1}},
      {{Key::Up}, {}, {0, 1}},
      {{Key::S}, {}, {0, -1}},
      {{Key::Left}, {}, {-1, 0}},
      {{Key::D}, {}, {1, 0}},
      {{Key::W, Key::D}, {}, {d, d}},
      {{Key::A, Key::Down}, {}, {-d, -d}},
      {{Key::A, Key::D}, {}, {0, 0}},
      {{}, {0.3f, -0.4f}, {0.3f, -0.4f}},
      // Keys win over a stick held at the same time.
      {{Key::W}, {1, 0}, {0, 1}},
  };
  for (const Case& c : cases) {
    Steered s;
    for (Key k : c.keys) s.window.PushKey(InputEventType::KeyDown, k);
    if (c.stick.SqrLength() > 0) s.window.PushStick(c.stick);
    s.game.Frames(1);
    Vec2 got = KeySteering::Wanted(s.game.Engine());
    EXPECT_NEAR(got.x, c.want.x, 1e-5f) << ::testing::PrintToString(s.Steering());
    EXPECT_NEAR(got.y, c.want.y, 1e-5f);
    // Opposite keys cancel to zero, which must send no drag at all; any other direction sends
    // exactly one in the single frame run.
    auto drags = s.bus.Of(SendType::CtrlDrag);
    if (c.want.SqrLength() == 0)
      EXPECT_TRUE(drags.empty());
    else
      ASSERT_EQ(drags.size(), 1u);
  }
}

TEST(Steering, HoldingAKeySendsOneDragAndAChangeSendsAnother) {
  Steered s;
  s.window.PushKey(InputEventType::KeyDown, Key::W);
  s.game.Frames(5);
  s.window.PushKey(InputEventType::KeyDown, Key::D);
  s.game.Frames(5);
  // Both keys go up before the next frame, so no drag for D alone appears between the diagonal and
  // the CtrlUp.
  s.window.PushKey(InputEventType::KeyUp, Key::W);
  s.window.PushKey(InputEventType::KeyUp, Key::D);
  s.game.Frames(5);
  std::vector<std::string> want = {"CtrlDown Vec2 (0, 0)", "CtrlDrag Vec2 (0, 1)",
                                   "CtrlDrag Vec2 (0.707106769, 0.707106769)",
                                   "CtrlUp Vec2 (0, 0)"};
  EXPECT_EQ(s.Steering(), want);
}

TEST(Steering, LockedControlsSteerNothingAndALockMidDragStops) {
  Steered s;
  s.window.PushKey(InputEventType::KeyDown, Key::W);
  s.game.Frames(1);
  Send::SendMsg(SendType::LockCtrl, {true});
  s.game.Frames(2);
  s.window.PushPointer(InputEventType::PointerDown, {270, 600});
  s.window.PushPointer(InputEventType::PointerMove, {270, 300});
  s.window.PushPointer(InputEventType::PointerUp, {270, 300});
  s.game.Frames(2);
  // Three lines: down and drag from W, then the up forced by the lock. The pointer gesture made
  // under the lock adds none, and unlocking adds a new down and drag, making five.
  std::vector<std::string> locked = s.Steering();
  EXPECT_EQ(locked.size(), 3u) << ::testing::PrintToString(locked);
  EXPECT_EQ(locked.back(), "CtrlUp Vec2 (0, 0)");
  Send::SendMsg(SendType::LockCtrl, {false});
  s.game.Frames(1);
  EXPECT_EQ(s.Steering().size(), 5u) << "the held key steers again";
}

}  // namespace
