/*
 * Shows the sound and vibration switches and flips them on a click. The window keeps no copy of
 * either setting: a click reads the current value from SettingsMgr, writes its opposite and calls
 * Refresh, which reads both values back to choose the icons.
 */
#include "ui/setting_window.h"

#include "core/settings_mgr.h"
#include "ui/util.h"

void SettingWindow::InitCtrl() {
  // The icons looked up below are children of their buttons, so their paths extend the button
  // paths.
  btnClose = Util::GetChildControl<engine::Button>(&GameObject(), "Root/Panel/btnClose");
  btnSound = Util::GetChildControl<engine::Button>(&GameObject(), "Root/Panel/btnSound");
  btnVibrate = Util::GetChildControl<engine::Button>(&GameObject(), "Root/Panel/btnVibrate");
  imgSound = Util::GetChildControl<engine::Image>(&GameObject(), "Root/Panel/btnSound/Image");
  imgVibrate = Util::GetChildControl<engine::Image>(&GameObject(), "Root/Panel/btnVibrate/Image");
}

void SettingWindow::InitMsg() {
  if (btnClose) btnClose->onClick.AddListener([this] { CloseWindow(); }, this);
  if (btnSound) btnSound->onClick.AddListener([this] { OnSoundClick(); }, this);
  if (btnVibrate) btnVibrate->onClick.AddListener([this] { OnVibrateClick(); }, this);
}

void SettingWindow::ClearMsg() {
  // A button that was not found is null here, just as in InitMsg, and is skipped.
  for (engine::Button* b : {btnClose, btnSound, btnVibrate})
    if (b) b->onClick.RemoveListeners(this);
}

void SettingWindow::Refresh() {
  SettingsMgr& settings = SettingsMgr::Instance();
  // Redraws both icons whichever switch changed, so OnPreOpen and both click handlers can share
  // it.
  Util::SetSprite(imgSound, settings.OpenMusic() ? "UI_btn_sound_on" : "UI_btn_sound_off", "UI");
  Util::SetSprite(imgVibrate, settings.OpenVibrate() ? "virateOn" : "virateOff", "UI");
}

void SettingWindow::OnSoundClick() {
  SettingsMgr& settings = SettingsMgr::Instance();
  settings.SetOpenMusic(!settings.OpenMusic());
  Refresh();
}

void SettingWindow::OnVibrateClick() {
  SettingsMgr& settings = SettingsMgr::Instance();
  settings.SetOpenVibrate(!settings.OpenVibrate());
  Refresh();
}
