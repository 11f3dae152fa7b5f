#pragma once
// The player's sound and vibration switches, and the game's one vibration call.
#include <string>

#include "core/singleton.h"

class SettingsMgr : public Singleton<SettingsMgr> {
 public:
  const std::string MUSIC_KEY = "OpenMusic";
  const std::string VIBRATE_KEY = "OpenVibrate";

  void Init();
  void Clear() {}
  bool OpenMusic() const { return m_openMusic; }
  void SetOpenMusic(bool value);
  bool OpenVibrate() const { return m_openVibrate; }
  void SetOpenVibrate(bool value);
  void Vibrate();

 private:
  bool m_openMusic = true;
  bool m_openVibrate = true;
};
