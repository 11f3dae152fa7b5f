#pragma once
// An engine service that takes part in the frame loop (physics, navigation, tweens, drawing).
namespace engine {

class System {
 public:
  virtual ~System() = default;
  // Lower runs first within a phase.
  virtual int Order() const { return 0; }
  virtual void OnInput() {}
  // After every component's physics-step callback.
  virtual void OnPhysicsStep(float /*dt*/) {}
  // After the components' frame update, with the routines.
  virtual void OnFrameUpdate(float /*dt*/, float /*unscaledDt*/) {}
  // After the after-frame callbacks, before drawing.
  virtual void OnAfterFrame() {}
  virtual void OnDraw() {}
};

}  // namespace engine
