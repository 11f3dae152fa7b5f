#pragma once
// Turns pointer presses, drags and releases into the steering messages (CtrlDown, CtrlDrag,
// CtrlUp) the way the main screen's joystick does: the press point is the stick's centre and the
// deflection is the offset from it over the stick's radius, at most 1. A press that lands on a
// button in the world goes to that button instead and does not steer. Scripted play uses it
// until the main screen exists.
#include "platform/math/vec.h"

class JoystickStandIn {
 public:
  // Screen pixels for a full deflection.
  static constexpr float kRadius = 100.0f;

  void Down(engine::Vec2 screenPos);
  void Drag(engine::Vec2 screenPos);
  void Up(engine::Vec2 screenPos);
  engine::Vec2 Deflection() const { return deflection_; }

 private:
  bool pressed_ = false;
  bool onWorldButton_ = false;
  engine::Vec2 origin_;
  engine::Vec2 deflection_;
};
