#pragma once
// Haptics on a game controller's rumble motors. Defined by the sdl_audio backend.
#include <memory>

#include "platform/services/haptics.h"

namespace engine {

// Uses the first game controller; one plugged in later is found at the next impact, one pulled
// out is let go. With no controller (or no controller support) an impact does nothing.
std::unique_ptr<IHaptics> CreateGamepadHaptics();

}  // namespace engine
