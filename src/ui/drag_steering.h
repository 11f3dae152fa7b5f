#pragma once
// Until the main window carries its own joystick, a drag anywhere on the sea steers: a
// full-screen, invisible control area behind every other canvas turns a press, its drags and
// its release into CtrlDown / CtrlDrag / CtrlUp with the joystick vector, as the main window's
// control area does. Anything drawn in front of it (buttons, windows, a real control area)
// takes its presses first, so it gets out of the way on its own once one exists.
#include "core/send.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {
class Scene;
class SceneObject;
struct PointerEventData;
}  // namespace engine

class DragSteering : public engine::Component {
 public:
  // A drag of this many interface units from the press is a full deflection.
  static constexpr float kReach = 120;
  static constexpr int kSortingOrder = -1000;

  // Builds the control area ("DragSteering" canvas, "Area" child) in the scene.
  static engine::SceneObject* Install(engine::Scene& scene);

  void Awake() override;
  void OnDestroy() override;

  // The joystick vector of a pointer offset in screen pixels at a canvas scale.
  static engine::Vec2 Deflection(engine::Vec2 offsetPixels, float scale);

 private:
  void Down(engine::PointerEventData& data);
  void Drag(engine::PointerEventData& data);
  void Up(engine::PointerEventData& data);
  void LockCtrl(const SendArgs& args);
  float Scale() const;

  bool pressed_ = false;
  bool locked_ = false;
  engine::Vec2 firstPos_;
};
