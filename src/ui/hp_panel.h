#pragma once
// The hull bar under the top bar: always full, it reads the boat's health.
#include "core/send.h"
#include "platform/gui/graphic.h"
#include "platform/scene/component.h"

class HPPanel : public engine::Component {
 public:
  engine::Image* imgFill = nullptr;
  engine::Text* txtFill = nullptr;

  void InitCtrl();
  void OnPreOpen() {}
  void OnOpen() {}
  void InitMsg();
  void ClearMsg();
  void RefreshUI();

 private:
  void OnBoatMsg(const SendArgs&) { RefreshUI(); }
};
