#pragma once
// Sound: clips loaded from content, a mixer service, and audio source components that play
// through it. The null mixer plays nothing but remembers what it was asked, for tests and
// headless runs.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace engine {

struct AudioClip {
  std::string name;
  std::string file;
  float length = 0;  // seconds
  int sampleRate = 0;
  int channels = 0;
  std::vector<unsigned char> wav;  // the file's bytes, for the mixer to decode
};

class AudioClips {
 public:
  // Loads a WAV resource ("Sound/paopao"); null when nothing (or no WAV) is there.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  static void ClearCache();
};

using VoiceId = int;

class IAudioMixer {
 public:
  virtual ~IAudioMixer() = default;
  // Starts a clip; a looping voice plays until stopped. Returns 0 when it could not start.
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(bool paused) = 0;
};

// Plays nothing; records every start so tests can hear what the game asked for.
class NullAudioMixer : public IAudioMixer {
 public:
  struct Started {
    std::string clip;
    float volume;
    bool loop;
  };
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(VoiceId, float) override {}
  void Stop(VoiceId) override {}
  void SetPaused(bool) override {}
  const std::vector<Started>& Plays() const { return plays_; }
  int CountAudible(const std::string& clip) const;

 private:
  std::vector<Started> plays_;
  VoiceId next_ = 1;
};

class AudioSource : public Component {
 public:
  bool loop = false;
  std::shared_ptr<AudioClip> clip;

  float Volume() const { return volume_; }
  void SetVolume(float volume);
  void Play();
  void PlayOneShot(const AudioClip& oneShot);
  void Stop();
  void OnDestroy() override { Stop(); }

 private:
  float volume_ = 1;
  VoiceId voice_ = 0;
  std::vector<VoiceId> oneShots_;
};

}  // namespace engine
