#pragma once
// Desktop steering: WASD, the arrow keys and a gamepad's left stick give the same joystick
// vector a drag on the sea gives, published as the same CtrlDown / CtrlDrag / CtrlUp messages,
// so the player manager cannot tell keys from a finger. While the controls are locked
// (LockCtrl) the keys steer nothing, as a drag would not.
#include "core/send.h"
#include "platform/engine/system.h"
#include "platform/math/vec.h"

namespace engine {
class Engine;
}

class KeySteering : public engine::System {
 public:
  // Adds itself to the engine's loop and listens for LockCtrl; both undone when destroyed.
  explicit KeySteering(engine::Engine& engine);
  ~KeySteering() override;
  KeySteering(const KeySteering&) = delete;
  KeySteering& operator=(const KeySteering&) = delete;

  // After the window's events and the interface's pointer routing of the frame.
  int Order() const override { return -50; }
  void OnInput() override;

  // The vector the keys and the stick ask for now: keys first, each axis -1..1, length <= 1.
  static engine::Vec2 Wanted(engine::Engine& engine);
  bool Steering() const { return steering_; }

 private:
  void LockCtrl(const SendArgs& args);

  engine::Engine& engine_;
  bool steering_ = false;
  bool locked_ = false;
  engine::Vec2 last_;
};
