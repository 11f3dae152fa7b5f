/*
 * Loads the sound and vibration switches from local save, writes each change straight back, and
 * turns the sound switch into volume 1 or 0 on the sound player. Until Init has run, both switches
 * read as on.
 */
#include "core/settings_mgr.h"

#include "core/local_save.h"
#include "core/sound_mgr.h"
#include "platform/engine/engine.h"
#include "platform/services/haptics.h"

void SettingsMgr::Init() {
  m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
  m_openVibrate = LocalSave::GetBool(VIBRATE_KEY, true);
  // The sound player may have made its sources before the switch was read.
  if (SoundMgr::HasInstance()) SoundMgr::Instance().ApplyVolume(m_openMusic ? 1.0f : 0.0f);
}

void SettingsMgr::SetOpenMusic(bool value) {
  m_openMusic = value;
  LocalSave::SetBool(MUSIC_KEY, value);
  // A player made later reads the switch itself in EnsureSources, so nothing is lost by skipping
  // it here.
  if (SoundMgr::HasInstance()) SoundMgr::Instance().ApplyVolume(value ? 1.0f : 0.0f);
}

void SettingsMgr::SetOpenVibrate(bool value) {
  m_openVibrate = value;
  LocalSave::SetBool(VIBRATE_KEY, value);
}

// Does nothing when no engine is current or it offers no haptics service, so callers need no check
// of their own.
void SettingsMgr::Vibrate() {
  if (!m_openVibrate || !engine::Engine::HasCurrent()) return;
  if (auto* h = engine::Engine::Current().Get<engine::IHaptics>()) h->LightImpact();
}
