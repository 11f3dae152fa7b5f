// The stick is drawn under the finger: wherever a press lands on the sea, at any window size and
// shape, the ring and the knob are centred on the press, also after the window has been resized.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gui/rect_transform.h"
#include "platform/input/window_input.h"
#include "platform/render/window.h"
#include "platform/scene/scene_object.h"
#include "platform/screen/screen.h"
#include "support/bus_recorder.h"
#include "support/game_harness.h"
#include "ui_play.h"

using namespace engine;

namespace {

const Size kSizes[] = {{540, 960}, {1280, 720}, {960, 540}, {400, 400}, {2560, 1440}};
// Presses as fractions of the window from its top-left corner, on open sea below the top bar
// and away from the buttons at the sides and the bottom.
const Vec2 kPresses[] = {{0.5f, 0.5f}, {0.3f, 0.62f}, {0.7f, 0.4f}, {0.42f, 0.7f}, {0.6f, 0.3f}};

std::string SizeName(Size s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

struct PlayedAt {
  explicit PlayedAt(Size size) : window(size) {
    Screen::SetSize(size.width, size.height);
    game.Start();
    input = std::make_unique<WindowInput>(game.Engine(), window);
    game.Frames(2);
  }
  ~PlayedAt() {
    input.reset();
    Screen::ResetSize();
  }

  // Presses at each point, checks where the ring and the knob are drawn, and lets go.
  void PressEverywhere(Size size) {
    UiPlay ui(game);
    for (Vec2 f : kPresses) {
      const Vec2 pixels{f.x * size.width, f.y * size.height};
      const Vec2 want = WindowToScreenPoint(pixels, size.height);
      const std::string where = "press at " + std::to_string(static_cast<int>(pixels.x)) + ", " +
                                std::to_string(static_cast<int>(pixels.y)) + " of " +
                                SizeName(size);
      bus.Clear();
      window.PushPointer(InputEventType::PointerDown, pixels);
      game.Frames(1);
      ASSERT_EQ(bus.Of(SendType::CtrlDown).size(), 1u) << where << " did not reach the sea";
      for (const char* part : {"BG", "center"}) {
        SceneObject* o = ui.Find(std::string("Win_MainWindow/Root/Joystick/") + part);
        ASSERT_NE(o, nullptr) << part;
        const Vec2 drawn = o->GetComponent<RectTransform>()->WorldRect().Center();
        EXPECT_NEAR(drawn.x, want.x, 0.5f) << part << " for the " << where;
        EXPECT_NEAR(drawn.y, want.y, 0.5f) << part << " for the " << where;
      }
      window.PushPointer(InputEventType::PointerUp, pixels);
      game.Frames(1);
    }
  }

  ScriptedWindow window;
  GameHarness game;
  std::unique_ptr<WindowInput> input;
  BusRecorder bus;
};

TEST(JoystickPlacement, TheStickIsDrawnUnderThePressAtEveryWindowSizeAndShape) {
  for (Size size : kSizes) {
    SCOPED_TRACE("started at " + SizeName(size));
    PlayedAt game(size);
    game.PressEverywhere(size);
  }
}

TEST(JoystickPlacement, TheStickFollowsTheWindowThroughResizes) {
  PlayedAt game(kSizes[0]);
  for (Size size : kSizes) {
    SCOPED_TRACE("resized to " + SizeName(size));
    game.window.Resize(size);
    game.game.Frames(2);
    game.PressEverywhere(size);
  }
}

}  // namespace
