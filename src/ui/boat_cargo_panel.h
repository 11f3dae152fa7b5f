#pragma once
// The cargo bar: how much of the boat's hold is used, red and "CARGO IS FULL" when it is, and
// the value of the fish on board.
#include "core/send.h"
#include "platform/gui/graphic.h"
#include "platform/scene/component.h"

class BoatCargoPanel : public engine::Component {
 public:
  engine::Image* imgFill = nullptr;
  engine::Text* txtFill = nullptr;
  engine::Text* txtCoin = nullptr;

  void InitCtrl();
  void OnPreOpen() { RefreshUI(); }
  void OnOpen() {}
  void InitMsg();
  void ClearMsg();
  void RefreshUI();

 private:
  void OnCargoMsg(const SendArgs&) { RefreshUI(); }
};
