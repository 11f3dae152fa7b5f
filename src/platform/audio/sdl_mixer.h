#pragma once
// The real mixer: SDL2_mixer on the sound card, or on SDL's silent "dummy" driver when there is
// no card. Defined by the sdl_audio backend.
#include <memory>
#include <string>

#include "platform/audio/audio.h"

namespace engine {

struct SdlMixerOptions {
  int channels = 32;     // voices that can sound at once; a one-shot takes a free one
  int chunkSize = 1024;  // frames per device buffer: ~23 ms at 44100 Hz
};

struct MixerOpenResult {
  std::unique_ptr<IAudioMixer> mixer;  // null when no mixer could be opened
  std::string driver;                  // the SDL audio driver in use ("alsa", "dummy", ...)
  std::string error;                   // why, when mixer is null
};

// Opens the audio device at 44100 Hz stereo. When the chosen driver cannot be opened (no sound
// card, a misspelt SDL_AUDIODRIVER) it logs why and falls back to the "dummy" driver, so the game
// runs silent rather than not at all. Only one SDL mixer can be open at a time.
MixerOpenResult CreateSdlMixer(const SdlMixerOptions& options = {});

}  // namespace engine
