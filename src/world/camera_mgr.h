#pragma once
// The game camera over the sea: follows the player's boat, flies to a fence that opens and back,
// tells whether a place is near enough to the camera to be worth simulating, and turns taps into
// clicks on the buttons that live in the 3D world.
#include <functional>

#include "core/send.h"
#include "core/singleton.h"
#include "platform/math/vec.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

class CameraMgr : public Singleton<CameraMgr> {
 public:
  engine::Vec3 offsetPos{6.61f, 30.0f, -25.86f};
  engine::Vec3 velocity;
  float smoothTime = 0.1f;
  // Non-null from the start of a fence show to its end.
  engine::TweenHandle tweenerFence;

  void Init() { InitMsg(); }
  void Clear() { ClearMsg(); }
  void InitMsg();
  void ClearMsg();

  void SetCamera(const SendArgs& objects);
  void SetPlayer(const SendArgs& objects);
  // The follow step, once per physics step.
  void OnUpdate();

  void ShowFenceUnlock(engine::Vec3 fencePos, std::function<void()> _action);
  void ShowFenceOver();
  bool InUnlockFence() const { return !tweenerFence.IsNull(); }

  // Within 50 units of the point on the water the camera looks at.
  bool CheckInView(engine::Vec3 pos) const;
  // The point on the water the camera looks at.
  engine::Vec3 LookPoint() const;
  // A press (clickDown) or release at a screen point; true when a press lands on a world button.
  bool WorldUIRay(bool clickDown, engine::Vec2 inputPos);

  // The camera and the boat as set by the bus; null until then (or once destroyed).
  engine::Camera* GetCamera() const;
  engine::SceneObject* GetPlayer() const;

 private:
  uint64_t m_camera = 0;  // component id
  engine::ObjectHandle m_player;
  engine::ObjectHandle lastClickBtn;
  bool listening_ = false;
};
