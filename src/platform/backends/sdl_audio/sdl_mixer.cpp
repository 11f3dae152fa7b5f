#include "platform/audio/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/log/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kMaxChannels = 64;
// A voice id is (serial << kChannelBits) | channel, so a stale id names its channel but no longer
// matches the serial that channel holds now.
constexpr int kChannelBits = 6;
constexpr int kMaxSerial = (1 << (31 - kChannelBits)) - 1;

bool g_open = false;

// Opens SDL audio and the mixer on whatever driver SDL picks now; the reason on failure.
bool OpenDevice(int chunkSize, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, chunkSize) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

int ToMixVolume(float volume) {
  if (!(volume > 0)) return 0;  // NaN as well
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

class SdlMixer : public IAudioMixer {
 public:
  explicit SdlMixer(int channels)
      : channelVoice_(static_cast<size_t>(channels), 0),
        heldVolume_(static_cast<size_t>(channels), -1) {
    Mix_AllocateChannels(channels);
    Mix_Volume(-1, MIX_MAX_VOLUME);
  }

  ~SdlMixer() override {
    Mix_HaltChannel(-1);
    for (auto& [key, decoded] : chunks_)
      if (decoded.chunk) Mix_FreeChunk(decoded.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
  }

  VoiceId Play(const AudioClip& clip, float volume, bool loop) override {
    Mix_Chunk* chunk = Decode(clip);
    if (!chunk) return 0;
    int channel = FreeChannel();
    if (channel < 0) {
      if (!warnedFull_) Log::Warning("Audio: all mixer channels busy; '" + clip.name + "' skipped");
      warnedFull_ = true;
      return 0;
    }
    // The channel is silent, so its volume can be set before it starts: no loud first buffer.
    // While paused the mixer may run between starting and pausing the channel, so the voice
    // starts muted and gets its volume back on resume.
    heldVolume_[static_cast<size_t>(channel)] = paused_ ? ToMixVolume(volume) : -1;
    Mix_Volume(channel, paused_ ? 0 : ToMixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
      Log::Warning("Audio: could not play '" + clip.name + "': " + Mix_GetError());
      return 0;
    }
    if (paused_) Mix_Pause(channel);
    serial_ = serial_ >= kMaxSerial ? 1 : serial_ + 1;
    VoiceId voice = serial_ << kChannelBits | channel;
    channelVoice_[static_cast<size_t>(channel)] = voice;
    return voice;
  }

  void SetVolume(VoiceId voice, float volume) override {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (int& held = heldVolume_[static_cast<size_t>(channel)]; held >= 0)
      held = ToMixVolume(volume);
    else
      Mix_Volume(channel, ToMixVolume(volume));
  }

  void Stop(VoiceId voice) override {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<size_t>(channel)] = 0;
    heldVolume_[static_cast<size_t>(channel)] = -1;
  }

  void SetPaused(bool paused) override {
    paused_ = paused;
    if (paused) {
      Mix_Pause(-1);
      return;
    }
    for (size_t c = 0; c < heldVolume_.size(); ++c) {
      if (heldVolume_[c] >= 0) Mix_Volume(static_cast<int>(c), heldVolume_[c]);
      heldVolume_[c] = -1;
    }
    Mix_Resume(-1);
  }

 private:
  struct Decoded {
    size_t size;
    Mix_Chunk* chunk;  // null when the bytes could not be decoded: not tried again
  };

  // Keyed by the bytes rather than the clip's address: a clip freed and another allocated in
  // its place must not play the old sound.
  Mix_Chunk* Decode(const AudioClip& clip) {
    std::string_view bytes(reinterpret_cast<const char*>(clip.wav.data()), clip.wav.size());
    size_t key = std::hash<std::string_view>{}(bytes);
    if (auto it = chunks_.find(key); it != chunks_.end() && it->second.size == bytes.size())
      return it->second.chunk;
    Mix_Chunk* chunk = nullptr;
    if (!clip.wav.empty()) {
      SDL_RWops* rw = SDL_RWFromConstMem(clip.wav.data(), static_cast<int>(clip.wav.size()));
      chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    if (!chunk)
      Log::Error("Audio: clip '" + clip.name + "' (" + clip.file +
                 ") is not a playable WAV: " + (clip.wav.empty() ? "no bytes" : Mix_GetError()));
    chunks_[key] = {bytes.size(), chunk};
    return chunk;
  }

  // The lowest channel not sounding; a paused voice still holds its channel.
  int FreeChannel() const {
    for (int i = 0; i < static_cast<int>(channelVoice_.size()); ++i)
      if (!Mix_Playing(i)) return i;
    return -1;
  }

  int ChannelOf(VoiceId voice) const {
    if (voice <= 0) return -1;
    int channel = voice & ((1 << kChannelBits) - 1);
    if (channel >= static_cast<int>(channelVoice_.size())) return -1;
    return channelVoice_[static_cast<size_t>(channel)] == voice ? channel : -1;
  }

  std::vector<VoiceId> channelVoice_;
  std::vector<int> heldVolume_;  // per channel: the volume of a voice started while paused
  std::unordered_map<size_t, Decoded> chunks_;
  int serial_ = 0;
  bool paused_ = false;
  bool warnedFull_ = false;
};

}  // namespace

MixerOpenResult CreateSdlMixer(const SdlMixerOptions& options) {
  MixerOpenResult result;
  if (g_open) {
    result.error = "an SDL mixer is already open";
    Log::Error("Audio: " + result.error);
    return result;
  }
  if (options.channels < 1 || options.channels > kMaxChannels || options.chunkSize < 64 ||
      options.chunkSize > 16384) {
    result.error = "bad mixer options: channels " + std::to_string(options.channels) + " (1.." +
                   std::to_string(kMaxChannels) + "), chunk size " +
                   std::to_string(options.chunkSize) + " (64..16384)";
    Log::Error("Audio: " + result.error);
    return result;
  }
  std::string error;
  if (!OpenDevice(options.chunkSize, error)) {
    Log::Warning("Audio: no sound device (" + error + "); falling back to the silent dummy driver");
    // Above SDL_AUDIODRIVER from the environment, and only for this one start.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool opened = OpenDevice(options.chunkSize, error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
      result.error = "could not open audio, not even the dummy driver: " + error;
      Log::Error("Audio: " + result.error);
      return result;
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  result.driver = driver ? driver : "?";
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Log::Info("Audio: driver '" + result.driver + "', " + std::to_string(frequency) + " Hz, " +
            std::to_string(channels) + " channels, " + std::to_string(options.channels) +
            " voices");
  g_open = true;
  result.mixer = std::make_unique<SdlMixer>(options.channels);
  return result;
}

}  // namespace engine
