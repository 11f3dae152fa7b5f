/*
 * Plays effects and music through two audio sources that sit on child objects of its own object.
 * The sources are made on first need by EnsureSources, so playing or setting a volume also works
 * before Start. Clips are looked up by name in LocalAssetMgr, and a name that yields no clip is
 * ignored.
 */
#include "core/sound_mgr.h"

#include "core/local_asset_mgr.h"
#include "core/settings_mgr.h"

void SoundMgr::Start() {
  EnsureSources();
}

void SoundMgr::EnsureSources() {
  if (soundSource && bgSource) return;
  engine::Scene& scene = GameObject().GetScene();
  auto make = [&](const char* name) {
    engine::SceneObject* o = scene.CreateObject(name, &Transform());
    o->Transform().SetLocalPosition({0, 0, 0});
    return o->AddComponent<engine::AudioSource>();
  };
  bgSource = make("musicBg");
  bgSource->loop = true;
  soundSource = make("soundGo");
  // ApplyVolume calls EnsureSources again, so both pointers must be set by now; the early return
  // then ends the recursion.
  ApplyVolume(SettingsMgr::Instance().OpenMusic() ? 1.0f : 0.0f);
}

void SoundMgr::PlaySound(const std::string& _name) {
  double now = engine::Time::GameTime();
  // The clock is a sum of frame times and the gap a float: a tenth of a second measured as
  // 0.09999999999999998 against 0.1f (0.10000000149) is still a tenth of a second apart.
  constexpr double kClockSlack = 1e-6;
  if (auto it = playRecord.find(_name);
      it != playRecord.end() && now - it->second < playCD - kClockSlack)
    return;
  // Recorded before the load, so a name without a clip also waits out playCD. A refused call
  // leaves the record alone: after a play at 1.00, a call at 1.05 is dropped and one at 1.10
  // plays.
  playRecord[_name] = now;
  auto clip = LocalAssetMgr::Instance().Load_Music(_name);
  if (!clip) return;
  EnsureSources();
  soundSource->PlayOneShot(*clip);
}

void SoundMgr::PlayMusic(const std::string& _name) {
  auto clip = LocalAssetMgr::Instance().Load_Music(_name);
  if (!clip) return;
  EnsureSources();
  bgSource->clip = clip;
  bgSource->Play();
}

float SoundMgr::GetMusicLength() const {
  return bgSource && bgSource->clip ? bgSource->clip->length : 0;
}

// close wins over vol. The level holds until the next volume call, ApplyVolume included.
void SoundMgr::SetMusicVol(float vol, bool close) {
  EnsureSources();
  bgSource->SetVolume(close ? 0 : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
  EnsureSources();
  soundSource->SetVolume(close ? 0 : vol);
}

void SoundMgr::ApplyVolume(float volume) {
  EnsureSources();
  bgSource->SetVolume(volume);
  soundSource->SetVolume(volume);
}
