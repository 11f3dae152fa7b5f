/*
 * The fence show is a queue worked off one name at a time. UnlockFence adds a name and starts the
 * show if it is idle; ShowFenceCamera sends the camera to the fence, CameraMoveComplete drops the
 * name and plays the fence's unlock, and CheckNext starts the next one or ends the show. FenceView
 * waits out its animation and reports back through a callback. Code that runs after a wait finds
 * its view by id, since the view may be gone by then.
 */
#include "world/map_view.h"

#include "core/co_delegator.h"
#include "core/sound_mgr.h"
#include "model/map_mgr.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/render/effects.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/world_text.h"
#include "platform/scene/scene_object.h"
#include "tables/ref_fence.h"
#include "ui/util.h"
#include "world/camera_mgr.h"

void FenceView::Init() {
  engine::Node* fobed = Transform().Find("Fobed");
  m_anim = fobed ? fobed->Object().GetComponent<engine::Animator>() : nullptr;
  if (m_anim) {
    // The animator stays off until Unlock enables it. The clip's length sets the wait in
    // WaitUnlock; with no animator animTime keeps its initial 0.
    m_anim->SetEnabled(false);
    animTime = m_anim->GetClipTime("fobedUnlock");
  }
  engine::Node* square = Transform().Find("Square");
  txtDesc = square ? square->Object().GetComponentInChildren<engine::TextMesh>(true) : nullptr;
}

void FenceView::SetData(FenceInfo* _info) {
  fenceInfo = _info;
  GameObject().SetActive(fenceInfo && fenceInfo->isLock);
  if (txtDesc && fenceInfo && fenceInfo->refFence)
    txtDesc->text = Util::Format("Lv {0} require", {std::to_string(fenceInfo->refFence->UnlockLv)});
}

engine::Routine FenceView::WaitUnlock() {
  uint64_t selfId = Id();
  co_await engine::WaitSeconds{animTime};
  auto* self = engine::Engine::Current().GetScene().ResolveComponent<FenceView>(selfId);
  if (!self) co_return;
  self->coDelay = {};
  // Taken out before it runs, because it can start the next show, and an action newly set on this
  // view must not be cleared afterwards.
  std::function<void()> done = std::move(self->action);
  self->action = nullptr;
  if (done) done();
  self->GameObject().SetActive(false);
}

void FenceView::Unlock(std::function<void()> _action) {
  action = std::move(_action);
  if (m_anim) m_anim->SetEnabled(true);
  // Spray where the fence sinks, and the sound of it going.
  if (engine::Node* splash = Transform().Find("Splash"))
    for (auto* e : splash->Object().GetComponentsInChildren<engine::ParticleEmitter>()) e->Play();
  SoundMgr::Instance().PlaySound("FenceOpen");
  coDelay = CoDelegator::Coroutine(WaitUnlock());
}

void MapView::Init(MapInfo* _info) {
  mapInfo = _info;
  if (engine::Node* sea = Transform().Find("sea")) {
    seaMr = sea->Object().GetComponent<engine::MeshRenderer>();
    if (seaMr) seaMr->sortingOrder = -1;
  }
  // Emptied first, since a second Init on the same map would otherwise list each fence twice.
  fenceList.clear();
  if (engine::Node* fences = Transform().Find("Fence")) {
    for (engine::Node* child : fences->Children()) {
      FenceView* view = Util::AddMissingComponent<FenceView>(&child->Object());
      view->Init();
      fenceList.push_back(view);
    }
  }
  if (!mapInfo) return;
  // Paired by position, so the order of the children under Fence must match the model's list;
  // surplus entries on either side stay unpaired. The views keep pointers into that list, so its
  // elements must not move.
  for (size_t i = 0; i < mapInfo->fenceList.size() && i < fenceList.size(); ++i)
    fenceList[i]->SetData(&mapInfo->fenceList[i]);
}

void MapView::UnlockFence(const std::string& name) {
  unlockFenceList.push_back(name);
  if (inUnlocking) return;
  inUnlocking = true;
  ShowFenceCamera();
}

void MapView::ShowFenceCamera() {
  curUnlockFence = nullptr;
  const std::string& name = unlockFenceList.front();
  for (FenceView* f : fenceList)
    if (f->GameObject().Name() == name) curUnlockFence = f;
  // A name with no fence view still takes its turn, so the queue moves on and the show ends.
  engine::Vec3 pos =
      curUnlockFence ? curUnlockFence->Transform().Position() : CameraMgr::Instance().LookPoint();
  uint64_t selfId = Id();
  CameraMgr::Instance().ShowFenceUnlock(pos + engine::Vec3{0, 0, -7}, [selfId] {
    if (auto* self = engine::Engine::Current().GetScene().ResolveComponent<MapView>(selfId))
      self->CameraMoveComplete();
  });
}

void MapView::CameraMoveComplete() {
  FenceView* fence = curUnlockFence;
  if (!unlockFenceList.empty()) unlockFenceList.pop_front();
  uint64_t selfId = Id();
  auto next = [selfId] {
    if (auto* self = engine::Engine::Current().GetScene().ResolveComponent<MapView>(selfId))
      self->CheckNext();
  };
  if (fence)
    fence->Unlock(next);
  else
    next();
}

void MapView::CheckNext() {
  ++shownFences;
  // Cleared before ShowFenceOver, so that a name queued from then on starts a new show.
  inUnlocking = false;
  if (unlockFenceList.empty()) {
    CameraMgr::Instance().ShowFenceOver();
    return;
  }
  inUnlocking = true;
  ShowFenceCamera();
}
