/*
 * Moves the camera with the player's boat and lends it out for fence shows, and also answers view
 * and tap queries. The camera and boat arrive as bus messages and are kept as an id and a handle,
 * resolved anew on each use. OnUpdate eases towards the boat plus offsetPos, but stands aside
 * while tweenerFence is set. ShowFenceUnlock sets that handle and locks the controls, so it has to
 * be paired with ShowFenceOver, which undoes both.
 */
#include "world/camera_mgr.h"

#include "model/grade_mgr.h"
#include "model/rate_mgr.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/gui/event_system.h"
#include "platform/loop/time.h"
#include "platform/math/smooth_damp.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/layers.h"

namespace {

constexpr float kViewRange = 50.0f;
constexpr float kWorldButtonReach = 100.0f;
constexpr float kFenceFlightTime = 1.0f;

engine::Scene* CurrentScene() {
  return engine::Engine::HasCurrent() ? &engine::Engine::Current().GetScene() : nullptr;
}

}  // namespace

void CameraMgr::InitMsg() {
  // Start-up asks twice (the battle manager early, then the manager itself); one listener each.
  if (listening_) return;
  listening_ = true;
  Send::RegisterMsg(SendType::SetCamera, BroadcastCallBack::Of(this, &CameraMgr::SetCamera));
  Send::RegisterMsg(SendType::SetPlayer, BroadcastCallBack::Of(this, &CameraMgr::SetPlayer));
}

void CameraMgr::ClearMsg() {
  if (!listening_) return;
  listening_ = false;
  Send::UnregisterMsg(SendType::SetCamera, BroadcastCallBack::Of(this, &CameraMgr::SetCamera));
  Send::UnregisterMsg(SendType::SetPlayer, BroadcastCallBack::Of(this, &CameraMgr::SetPlayer));
}

engine::Camera* CameraMgr::GetCamera() const {
  engine::Scene* scene = CurrentScene();
  return scene ? scene->ResolveComponent<engine::Camera>(m_camera) : nullptr;
}

engine::SceneObject* CameraMgr::GetPlayer() const {
  engine::Scene* scene = CurrentScene();
  return scene ? scene->Resolve(m_player) : nullptr;
}

void CameraMgr::SetCamera(const SendArgs& objects) {
  engine::Camera* camera = ArgAt(objects, 0).AsComponent<engine::Camera>();
  m_camera = camera ? camera->Id() : 0;
  // The view is fixed: the camera only ever moves by its offset, so it always looks back along it.
  if (camera) camera->Transform().SetRotation(engine::Quat::LookRotation(-offsetPos));
}

void CameraMgr::SetPlayer(const SendArgs& objects) {
  engine::SceneObject* player = ArgAt(objects, 0).AsObject();
  m_player = player ? player->Handle() : engine::ObjectHandle{};
  engine::Camera* camera = GetCamera();
  // Jumps straight to the boat and clears the leftover smoothing speed, so the view does not glide
  // in from afar. This needs the camera to be known already; if it arrives later, OnUpdate eases
  // it over instead.
  if (player && camera) {
    camera->Transform().SetPosition(player->Transform().Position() + offsetPos);
    velocity = {};
  }
}

void CameraMgr::OnUpdate() {
  if (InUnlockFence()) return;
  engine::Camera* camera = GetCamera();
  engine::SceneObject* player = GetPlayer();
  if (!camera || !player) return;
  engine::Node& node = camera->Transform();
  engine::Vec3 target = player->Transform().Position() + offsetPos;
  node.SetPosition(
      engine::SmoothDamp(node.Position(), target, velocity, smoothTime, engine::Time::DeltaTime()));
}

void CameraMgr::ShowFenceUnlock(engine::Vec3 fencePos, std::function<void()> _action) {
  Send::SendMsg(SendType::LockCtrl, {true});
  tweenerFence.Kill();
  engine::Camera* camera = GetCamera();
  if (!camera) {
    // With no camera to fly, the show still has to go on so that the fence opens.
    tweenerFence = engine::Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, kFenceFlightTime);
  } else {
    tweenerFence = engine::Tween::Move(camera->Transform(), fencePos + offsetPos, kFenceFlightTime);
  }
  // The action runs when the flight ends, but the controls stay locked until ShowFenceOver is
  // called.
  tweenerFence.OnComplete([action = std::move(_action)] {
    if (action) action();
  });
}

void CameraMgr::ShowFenceOver() {
  Send::SendMsg(SendType::LockCtrl, {false});
  // An empty handle lets OnUpdate follow again, and its smoothing brings the camera back from the
  // fence.
  tweenerFence = {};
  RateMgr::Instance().ShowRateWindow(GradeMgr::Instance().CurGrade());
}

// Takes the offset off again. A boat at (10, 0, 20) puts the settled camera at (16.61, 30, -5.86),
// which gives back (10, 0, 20).
engine::Vec3 CameraMgr::LookPoint() const {
  engine::Camera* camera = GetCamera();
  if (!camera) return {};
  engine::Vec3 c = camera->Transform().Position();
  return {c.x - offsetPos.x, 0.0f, c.z - offsetPos.z};
}

// Without a camera everything counts as in view. The limit is inclusive: from a look point of (10,
// 0, 20), the place (40, 0, 60) is exactly 50 away and passes.
bool CameraMgr::CheckInView(engine::Vec3 pos) const {
  if (!GetCamera()) return true;
  return engine::Distance(pos, LookPoint()) <= kViewRange;
}

// A click needs press and release on the same object. The press stores what the ray hit; a release
// elsewhere sends nothing, and either way it clears the stored button. A button destroyed in
// between resolves to null and gets no click.
bool CameraMgr::WorldUIRay(bool clickDown, engine::Vec2 inputPos) {
  engine::Camera* camera = GetCamera();
  engine::Scene* scene = CurrentScene();
  engine::SceneObject* target = nullptr;
  if (camera) {
    // Through the tapped point, so a button anywhere on screen can be pressed (a ray along the
    // camera's axis would only ever reach what sits in the middle of the view).
    engine::Ray ray = camera->ScreenPointToRay(inputPos);
    if (auto hit = engine::Physics::Raycast(ray.origin, ray.direction, kWorldButtonReach,
                                            engine::Layers::GetMask({"UI"})))
      target = hit->gameObject;
  }
  if (!clickDown) {
    engine::SceneObject* last = scene ? scene->Resolve(lastClickBtn) : nullptr;
    if (target == last && target) {
      engine::PointerEventData data;
      data.position = inputPos;
      data.pressPosition = inputPos;
      data.pointerPress = target;
      engine::SendPointerEvent(target, engine::EventTriggerType::PointerClick, data);
    }
    target = nullptr;
  }
  lastClickBtn = target ? target->Handle() : engine::ObjectHandle{};
  return clickDown && target != nullptr;
}
