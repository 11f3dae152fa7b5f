/*
 * Turns held keys or the gamepad stick into the down, drag and up messages of a joystick gesture.
 * Each input step reads the wanted vector, and steering_ remembers whether a gesture is open, so
 * that every up follows a down.
 */
#include "ui/key_steering.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"

using engine::Key;
using engine::Vec2;

KeySteering::KeySteering(engine::Engine& engine) : engine_(engine) {
  engine_.AddSystem(this);
  Send::RegisterMsg(SendType::LockCtrl, BroadcastCallBack::Of(this, &KeySteering::LockCtrl));
}

KeySteering::~KeySteering() {
  Send::UnregisterMsg(SendType::LockCtrl, BroadcastCallBack::Of(this, &KeySteering::LockCtrl));
  engine_.RemoveSystem(this);
}

Vec2 KeySteering::Wanted(engine::Engine& engine) {
  const engine::Input& in = engine::Input::Of(engine);
  auto held = [&](Key a, Key b) { return in.Held(a) || in.Held(b) ? 1.0f : 0.0f; };
  Vec2 v{held(Key::D, Key::Right) - held(Key::A, Key::Left),
         held(Key::W, Key::Up) - held(Key::S, Key::Down)};
  // Opposite keys cancel out, so holding A and D alone counts as no key and lets the stick steer.
  if (v.SqrLength() == 0) v = in.Stick();
  // A diagonal of two keys is as fast as one key, like a drag to the joystick's rim.
  float length = v.Length();
  // D and W give (1, 1), of length 1.41, which is scaled to about (0.71, 0.71).
  return length > 1 ? v * (1 / length) : v;
}

void KeySteering::OnInput() {
  // A lock during a gesture makes the vector zero, so the code below ends the gesture with CtrlUp.
  Vec2 v = locked_ ? Vec2{} : Wanted(engine_);
  bool active = v.SqrLength() > 0;
  if (active && !steering_) {
    // A press starts at the centre, as a finger's does.
    steering_ = true;
    Send::SendMsg(SendType::CtrlDown, {Vec2{}});
    last_ = {};
  }
  if (!steering_) return;
  if (!active) {
    steering_ = false;
    last_ = {};
    Send::SendMsg(SendType::CtrlUp, {Vec2{}});
    return;
  }
  // A steady vector is sent once, not at every step; after a fresh press last_ is zero, so the
  // first drag follows at once.
  if (v.x != last_.x || v.y != last_.y) {
    last_ = v;
    Send::SendMsg(SendType::CtrlDrag, {v});
  }
}

void KeySteering::LockCtrl(const SendArgs& args) {
  locked_ = !args.empty() && args[0].AsBool();
}
