#pragma once
// Keyboard state of one engine as game code asks for it: held, went down in this frame, went up
// in this frame. Keys come from the window (WindowInput) or from an input script.
#include <set>

#include "platform/engine/system.h"
#include "platform/input/key.h"
#include "platform/math/vec.h"

namespace engine {

class Engine;

class Input : public System {
 public:
  static Input& Of(Engine& engine);

  // The current engine's keyboard; false when no engine runs.
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // A key going down or up. It counts for the frame being run, or for the next one when called
  // between frames; a repeat of the same state changes nothing.
  void SetKey(Key key, bool down);
  bool Held(Key key) const { return held_.count(key) > 0; }
  bool WentDown(Key key) const { return down_.count(key) > 0; }
  bool WentUp(Key key) const { return up_.count(key) > 0; }

  // A gamepad's left stick: x right, y up, each in -1..1, zero inside the dead zone.
  void SetStick(Vec2 stick) { stick_ = stick; }
  Vec2 Stick() const { return stick_; }

  // The last thing of a frame: this frame's edges are over.
  void OnDraw() override;
  int Order() const override { return 2000; }

 private:
  std::set<Key> held_, down_, up_;
  Vec2 stick_;
};

}  // namespace engine
