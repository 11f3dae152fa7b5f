/*
 * Turns a pointer's press, drag and release into steering messages. Down, Drag and Up can be
 * called directly or reached through OnPointerEvent, and they share the press state: a press fixes
 * the origin and decides whether the whole gesture steers or belongs to a button in the world.
 */
#include "app/joystick_stand_in.h"

#include "core/send.h"
#include "platform/gui/canvas.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "world/camera_mgr.h"

JoystickStandIn* JoystickStandIn::Install(engine::Scene& scene) {
  engine::SceneObject* o = scene.CreateObject("JoystickStandIn");
  engine::Canvas* canvas = o->AddComponent<engine::Canvas>();
  // The low order puts this canvas behind those with a higher one.
  canvas->sortingOrder = -1000;
  engine::RectTransform* rect = o->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  engine::Image* area = o->AddComponent<engine::Image>();
  // Alpha 0 keeps the area invisible.
  area->color = {0, 0, 0, 0};
  return o->AddComponent<JoystickStandIn>();
}

bool JoystickStandIn::Handles(engine::EventTriggerType type) const {
  return type == engine::EventTriggerType::PointerDown ||
         type == engine::EventTriggerType::PointerUp || type == engine::EventTriggerType::Drag;
}

void JoystickStandIn::OnPointerEvent(engine::EventTriggerType type,
                                     engine::PointerEventData& data) {
  switch (type) {
    case engine::EventTriggerType::PointerDown:
      Down(data.position);
      break;
    case engine::EventTriggerType::Drag:
      Drag(data.position);
      break;
    case engine::EventTriggerType::PointerUp:
      Up(data.position);
      break;
    default:
      break;
  }
}

void JoystickStandIn::Down(engine::Vec2 screenPos) {
  pressed_ = true;
  // Decided once per press, so a drag that leaves the button still does not steer.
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
  // Only the length is cut, the direction stays: an offset of (300, 400) becomes (3, 4) with
  // length 5, then (0.6, 0.8).
  if (length > 1.0f) d = d * (1.0f / length);
  deflection_ = d;
  Send::SendMsg(SendType::CtrlDrag, {deflection_});
}

void JoystickStandIn::Up(engine::Vec2 screenPos) {
  if (!pressed_) return;
  pressed_ = false;
  // The button that took the press gets the release too, and no CtrlUp is sent because no CtrlDown
  // was.
  if (onWorldButton_) {
    CameraMgr::Instance().WorldUIRay(false, screenPos);
    onWorldButton_ = false;
    return;
  }
  deflection_ = {};
  Send::SendMsg(SendType::CtrlUp, {deflection_});
}
