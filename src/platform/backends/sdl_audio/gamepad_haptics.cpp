/*
 * Gives a light impact as a short rumble on the first game controller that opens. The pad is
 * looked for at construction and checked again at each impact, so it may come and go in between.
 * SDL counts subsystem starts, so this one's start and quit pair up without stopping controllers
 * for other users.
 */
#include "platform/services/gamepad_haptics.h"

#include <SDL.h>

#include <string>

#include "platform/log/log.h"

namespace engine {
namespace {

// Soft enough to feel like a tap, not a buzz.
constexpr Uint16 kLowMotor = 0x2800;
// SDL's motor strength runs up to 0xFFFF, so this is about a quarter of full power and the low
// motor gets about 16 percent.
constexpr Uint16 kHighMotor = 0x4000;
constexpr Uint32 kImpactMs = 40;

class GamepadHaptics : public IHaptics {
 public:
  GamepadHaptics() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) {
      Log::Warning(std::string("Haptics: no game controller support (") + SDL_GetError() +
                   "); vibration is off");
      return;
    }
    FindPad();
  }

  ~GamepadHaptics() override {
    if (!ready_) return;
    // The pad has to be closed while the controller subsystem is still up.
    if (pad_) SDL_GameControllerClose(pad_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void LightImpact() override {
    if (!ready_) return;
    // Impacts are rare, so plugging and unplugging is looked at here instead of every frame.
    SDL_GameControllerUpdate();
    // SDL keeps the handle of an unplugged pad until it is closed. Clearing it here lets the
    // search below pick another pad in time for this same impact.
    if (pad_ && !SDL_GameControllerGetAttached(pad_)) {
      Log::Info("Haptics: game controller disconnected");
      SDL_GameControllerClose(pad_);
      pad_ = nullptr;
    }
    if (!pad_) FindPad();
    if (pad_) SDL_GameControllerRumble(pad_, kLowMotor, kHighMotor, kImpactMs);
  }

 private:
  void FindPad() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (!SDL_IsGameController(i)) continue;
      pad_ = SDL_GameControllerOpen(i);
      // A controller that will not open is passed over for the next; if none opens, pad_ stays
      // null.
      if (!pad_) continue;
      const char* name = SDL_GameControllerName(pad_);
      Log::Info(std::string("Haptics: rumble on game controller '") + (name ? name : "?") + "'" +
                (SDL_GameControllerHasRumble(pad_) ? "" : " (it reports no rumble motors)"));
      return;
    }
  }

  bool ready_ = false;
  SDL_GameController* pad_ = nullptr;
};

}  // namespace

std::unique_ptr<IHaptics> CreateGamepadHaptics() {
  return std::make_unique<GamepadHaptics>();
}

}  // namespace engine
