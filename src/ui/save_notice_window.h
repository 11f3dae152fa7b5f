#pragma once
// The one notice that stays on screen while progress is not being saved: "Progress is not being
// saved: <reason>". It does not close itself, and nothing the player taps closes it; it goes
// when writes succeed again.
#include <string>

#include "platform/gui/graphic.h"
#include "ui/base_window.h"

class SaveNoticeWindow : public BaseWindowWrapper<SaveNoticeWindow> {
 public:
  engine::Text* txtNotice = nullptr;

  // The notice for reason (the store's own words), logged once per reason it shows.
  static void Show(const std::string& reason);
  static void Hide();
  static std::string TextFor(const std::string& reason);

  void InitCtrl() override;
};
