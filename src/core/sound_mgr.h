#pragma once
// Plays the game's short effects by name, at most once per 0.1 s per name, and owns the
// effect and music sources.
#include <string>
#include <unordered_map>

#include "core/scene_singleton.h"
#include "platform/audio/audio.h"

class SoundMgr : public SceneSingleton<SoundMgr> {
 public:
  float playCD = 0.1f;
  // The music the game starts once it is up ("Music"); empty plays none. Set by the session:
  // a window plays it, headless runs and tests do not.
  static inline std::string startMusic;

  void Start() override;
  void PlaySound(const std::string& _name);
  void PlayMusic(const std::string& _name);
  float GetMusicLength() const;
  void SetMusicVol(float vol, bool close);
  void SetSoundVo(float vol, bool close);
  // Both sources at once, as the sound switch wants.
  void ApplyVolume(float volume);
  float MusicVolume() const { return bgSource ? bgSource->Volume() : 0; }
  float EffectVolume() const { return soundSource ? soundSource->Volume() : 0; }
  // The clip the music source loops; null before any music.
  const engine::AudioClip* Music() const { return bgSource ? bgSource->clip.get() : nullptr; }

 private:
  void EnsureSources();
  engine::AudioSource* soundSource = nullptr;
  engine::AudioSource* bgSource = nullptr;
  std::unordered_map<std::string, double> playRecord;
};
