/*
 * Loads sound clips from WAV files or synthesis recipes, caches them by resource path, and lets
 * audio sources play them through the engine's mixer. Load takes a clip's format and length from
 * its WAV data before caching it. AudioSource looks the mixer up on each call that needs it and
 * keeps the voice ids it gets back, so later volume changes reach sounds already started.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/audio/synth.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& ClipCache() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

// Lowest byte first, whatever the machine's own order: the bytes 44 AC 00 00 give 0xAC44, or
// 44100.
uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Reads the format and data chunk sizes of a RIFF/WAVE file; false for anything else.
bool ReadWavInfo(const std::vector<unsigned char>& b, AudioClip& clip) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return false;
  size_t pos = 12;
  uint32_t byteRate = 0, dataSize = 0;
  while (pos + 8 <= b.size()) {
    uint32_t size = Le32(&b[pos + 4]);
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && pos + 8 + 16 <= b.size()) {
      clip.channels = Le16(&b[pos + 10]);
      clip.sampleRate = static_cast<int>(Le32(&b[pos + 12]));
      byteRate = Le32(&b[pos + 16]);
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      // A data chunk that claims more than the file holds counts only the bytes present.
      dataSize = static_cast<uint32_t>(std::min<size_t>(size, b.size() - pos - 8));
    }
    pos += 8 + size + (size & 1);
  }
  // Guards the division below. At 88200 bytes per second, 44100 bytes of data give 0.5 seconds.
  if (byteRate == 0 || clip.channels <= 0) return false;
  clip.length = static_cast<float>(dataSize) / static_cast<float>(byteRate);
  return true;
}

IAudioMixer* Mixer() {
  return Engine::HasCurrent() ? Engine::Current().Get<IAudioMixer>() : nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClips::Load(const std::string& resourcePath) {
  if (auto it = ClipCache().find(resourcePath); it != ClipCache().end()) return it->second;
  auto file = Resources::Resolve(resourcePath);
  if (!file) return nullptr;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->wav.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (file->ends_with(".json")) {
    // A recipe: the sound is made from it now.
    SynthResult made = SynthesizeWav(std::string(clip->wav.begin(), clip->wav.end()));
    if (!made.error.empty()) {
      Log::Error(*file + ": " + made.error);
      return nullptr;
    }
    // From here on a recipe is handled like a WAV read from disk.
    clip->wav = std::move(made.wav);
  }
  if (!ReadWavInfo(clip->wav, *clip)) return nullptr;
  clip->file = *file;
  auto slash = resourcePath.rfind('/');
  clip->name = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
  // Stored only after the checks have passed, so a failed load is tried again next time.
  ClipCache()[resourcePath] = clip;
  return clip;
}

void AudioClips::ClearCache() { ClipCache().clear(); }

// Ids start at 1, since 0 means that no voice started.
VoiceId NullAudioMixer::Play(const AudioClip& clip, float volume, bool loop) {
  plays_.push_back({clip.name, volume, loop});
  return next_++;
}

// Judges by the volume given at the start; the null mixer does not record later changes.
int NullAudioMixer::CountAudible(const std::string& clip) const {
  return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const Started& s) {
    return s.clip == clip && s.volume > 0;
  }));
}

// The clamped volume is kept even without a mixer, for the next Play.
void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (IAudioMixer* m = Mixer()) {
    if (voice_) m->SetVolume(voice_, volume_);
    for (VoiceId v : oneShots_) m->SetVolume(v, volume_);
  }
}

void AudioSource::Play() {
  IAudioMixer* m = Mixer();
  if (!m || !clip) return;
  // The old voice stops first, because voice_ can follow only one.
  if (voice_) m->Stop(voice_);
  voice_ = m->Play(*clip, volume_, loop);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
  IAudioMixer* m = Mixer();
  if (!m) return;
  VoiceId v = m->Play(oneShot, volume_, false);
  if (!v) return;
  // Only recent one-shots need their volume followed; old ones have long finished.
  if (oneShots_.size() >= 16) oneShots_.erase(oneShots_.begin());
  oneShots_.push_back(v);
}

// One-shots are left to play on.
void AudioSource::Stop() {
  IAudioMixer* m = Mixer();
  if (m && voice_) m->Stop(voice_);
  voice_ = 0;
}

}  // namespace engine
