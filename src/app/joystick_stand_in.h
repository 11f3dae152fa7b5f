#pragma once
// Turns pointer presses, drags and releases on the sea into the steering messages (CtrlDown,
// CtrlDrag, CtrlUp) the way the main screen's joystick does: the press point is the stick's
// centre and the deflection is the offset from it over the stick's radius, at most 1. A press
// that lands on a button in the world goes to that button instead and does not steer. It is a
// full-screen control area under every window, standing in until the main screen exists.
#include "platform/gui/pointer.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {
class Scene;
}

class JoystickStandIn : public engine::Component, public engine::IPointerHandler {
 public:
  // Screen pixels for a full deflection.
  static constexpr float kRadius = 100.0f;

  // Makes the control area: a screen-space canvas behind all windows.
  static JoystickStandIn* Install(engine::Scene& scene);

  void Down(engine::Vec2 screenPos);
  void Drag(engine::Vec2 screenPos);
  void Up(engine::Vec2 screenPos);
  engine::Vec2 Deflection() const { return deflection_; }

  bool Handles(engine::EventTriggerType type) const override;
  void OnPointerEvent(engine::EventTriggerType type, engine::PointerEventData& data) override;

 private:
  bool pressed_ = false;
  bool onWorldButton_ = false;
  engine::Vec2 origin_;
  engine::Vec2 deflection_;
};
