#pragma once
// Sound and vibration switches; the settings manager keeps, saves and applies them.
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "ui/base_window.h"

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
 public:
  engine::Button* btnClose = nullptr;
  engine::Button* btnSound = nullptr;
  engine::Button* btnVibrate = nullptr;
  engine::Image* imgSound = nullptr;
  engine::Image* imgVibrate = nullptr;

  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }
  void InitMsg() override;
  void ClearMsg() override;
  void Refresh();
  void OnSoundClick();
  void OnVibrateClick();
};
