// Gamepad rumble against SDL's virtual joystick, which reports the motor strengths it is sent.
// SDL is reached directly here only to plug and unplug the pretend controller.
#include "platform/services/gamepad_haptics.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/log/log.h"

namespace {

struct Motors {
  Uint16 low;
  Uint16 high;
};

class GamepadHapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    // Held by the test so the pretend controller outlives any one haptics object.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override {
    Unplug();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    engine::Log::SetConsoleEnabled(true);
  }

  void Plug() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    desc.userdata = &rumbles_;
    desc.Rumble = [](void* userdata, Uint16 low, Uint16 high) {
      static_cast<std::vector<Motors>*>(userdata)->push_back({low, high});
      return 0;
    };
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index_, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index_));
  }
  void Unplug() {
    if (index_ < 0) return;
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }

  // Starts of a rumble; SDL sends zero strengths when one runs out.
  int Impacts() const {
    int n = 0;
    for (Motors m : rumbles_) n += m.low > 0 || m.high > 0;
    return n;
  }

  std::vector<Motors> rumbles_;
  int index_ = -1;
};

TEST_F(GamepadHapticsTest, WithoutControllerAnImpactDoesNothing) {
  auto haptics = engine::CreateGamepadHaptics();
  ASSERT_NE(haptics, nullptr);
  haptics->LightImpact();
  haptics->LightImpact();
  EXPECT_EQ(Impacts(), 0);
}

TEST_F(GamepadHapticsTest, ControllerPresentAtStartRumblesSoftly) {
  Plug();
  engine::LogCapture log;
  auto haptics = engine::CreateGamepadHaptics();
  EXPECT_TRUE(log.Contains("Haptics: rumble on game controller 'Test Pad'"));
  haptics->LightImpact();
  ASSERT_EQ(Impacts(), 1);
  EXPECT_GT(rumbles_.front().low, 0);
  // A light tap: well under half strength on both motors.
  EXPECT_LT(rumbles_.front().low, 0x8000);
  EXPECT_LT(rumbles_.front().high, 0x8000);
}

TEST_F(GamepadHapticsTest, FollowsPluggingAndUnpluggingBetweenImpacts) {
  auto haptics = engine::CreateGamepadHaptics();
  haptics->LightImpact();
  EXPECT_EQ(Impacts(), 0);

  Plug();
  haptics->LightImpact();
  EXPECT_EQ(Impacts(), 1);

  engine::LogCapture log;
  Unplug();
  haptics->LightImpact();
  EXPECT_EQ(Impacts(), 1);
  EXPECT_TRUE(log.Contains("Haptics: game controller disconnected"));

  Plug();
  haptics->LightImpact();
  EXPECT_EQ(Impacts(), 2);
}

}  // namespace
