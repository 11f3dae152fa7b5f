#pragma once
// The screen of the whole game: a full-screen control area that steers through the joystick,
// the top, hull and cargo bars, the gift button, the boat-upgrade button with its badge, the
// cargo-full notice and the blocker laid over the controls while the camera shows a fence.
#include "core/send.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "platform/gui/pointer.h"
#include "ui/base_window.h"

namespace engine {
class EventTrigger;
}
class JoystickProxy;
class TopPanel;
class HPPanel;
class BoatCargoPanel;
class GiftProxy;

class MainWindow : public BaseWindowWrapper<MainWindow> {
 public:
  engine::EventTrigger* etCtrl = nullptr;
  JoystickProxy* joystick = nullptr;
  TopPanel* topPanel = nullptr;
  HPPanel* hpPanel = nullptr;
  BoatCargoPanel* cargoPanel = nullptr;
  GiftProxy* giftProxy = nullptr;
  engine::Button* btnUpgrade = nullptr;
  engine::SceneObject* upgradeTip = nullptr;
  engine::Text* txtFullTip = nullptr;
  engine::Vec3 defaultTipPos;
  engine::Image* imgLockCtrl = nullptr;
  bool clickWorldUI = false;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void CheckUpgrade();
  void OnUpgradeClick();
  void OnCtrlDown(engine::PointerEventData& data);
  void OnCtrlDrag(engine::PointerEventData& data);
  void OnCtrlUp(engine::PointerEventData& data);

 private:
  void LockCtrl(const SendArgs& args);
  void CapacityFull(const SendArgs&);
  void GoldChange(const SendArgs&) { CheckUpgrade(); }
  void BoatUpgrade(const SendArgs&) { CheckUpgrade(); }
};
