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

  void Start() override;
  void PlaySound(const std::string& _name);
  void PlayMusic(const std::string& _name);
  float GetMusicLength() const;
  void SetMusicVol(float vol, bool close);
  void SetSoundVo(float vol, bool close);
  // Both sources at once, as the sound switch wants.
  void ApplyVolume(float volume);

 private:
  void EnsureSources();
  engine::AudioSource* soundSource = nullptr;
  engine::AudioSource* bgSource = nullptr;
  std::unordered_map<std::string, double> playRecord;
};
