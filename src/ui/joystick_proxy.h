#pragma once
// The on-screen stick: drawn under the finger at each press, its knob follows the drag up to
// the ring, and it answers each pointer event with the steering direction (length at most 1).
#include "platform/gui/graphic.h"
#include "platform/gui/pointer.h"
#include "platform/gui/rect_transform.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

class JoystickProxy : public engine::Component {
 public:
  engine::RectTransform* rectTr = nullptr;
  engine::Vec2 defaultLocalPos;
  engine::Image* imgBG = nullptr;
  engine::Image* imgCenter = nullptr;
  engine::RectTransform* rtBG = nullptr;
  engine::RectTransform* rtCenter = nullptr;
  engine::Vec2 centerSize;
  engine::Vec2 firstPos;
  engine::Vec2 inputPos;
  float limitDir = 1;

  void InitCtrl();
  void OnPreOpen() {}
  void OnOpen() {}
  void InitMsg() {}
  void ClearMsg() {}

  engine::Vec2 CtrlDown(const engine::PointerEventData& data);
  engine::Vec2 CtrlDrag(const engine::PointerEventData& data);
  engine::Vec2 CtrlUp(const engine::PointerEventData& data);

 private:
  // The offset is in screen pixels; full deflection is limitDir knob widths from the press.
  engine::Vec2 GetCenterDir(engine::Vec2 offset);
};
