#include "app/joystick_stand_in.h"

#include "core/send.h"
#include "world/camera_mgr.h"

void JoystickStandIn::Down(engine::Vec2 screenPos) {
  pressed_ = true;
  onWorldButton_ = CameraMgr::Instance().WorldUIRay(true, screenPos);
  if (onWorldButton_) return;
  origin_ = screenPos;
  deflection_ = {};
  Send::SendMsg(SendType::CtrlDown, {deflection_});
}

void JoystickStandIn::Drag(engine::Vec2 screenPos) {
  if (!pressed_ || onWorldButton_) return;
  engine::Vec2 d = (screenPos - origin_) * (1.0f / kRadius);
  float length = d.Length();
  if (length > 1.0f) d = d * (1.0f / length);
  deflection_ = d;
  Send::SendMsg(SendType::CtrlDrag, {deflection_});
}

void JoystickStandIn::Up(engine::Vec2 screenPos) {
  if (!pressed_) return;
  pressed_ = false;
  if (onWorldButton_) {
    CameraMgr::Instance().WorldUIRay(false, screenPos);
    onWorldButton_ = false;
    return;
  }
  deflection_ = {};
  Send::SendMsg(SendType::CtrlUp, {deflection_});
}
