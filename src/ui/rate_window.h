#pragma once
// The rating prompt: "yes" hands over to the platform's rating plugin, both buttons close it.
#include "platform/gui/button.h"
#include "ui/base_window.h"

class RateWindow : public BaseWindowWrapper<RateWindow> {
 public:
  engine::Button* btnYes = nullptr;
  engine::Button* btnNo = nullptr;

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;
  void OnPreOpen() override {}
  void OnOpen() override {}
  void OnYesClick();
  void OnNoClick();
};
