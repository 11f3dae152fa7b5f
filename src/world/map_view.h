#pragma once
// The spawned sea map: the sea, the fence views paired with the model's fences, and the
// fence-unlock show that flies the camera from fence to fence.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/routines/routine.h"
#include "platform/scene/component.h"

namespace engine {
class Animator;
class MeshRenderer;
class TextMesh;
}  // namespace engine
class FenceInfo;
class MapInfo;

class FenceView : public engine::Component {
 public:
  engine::Animator* m_anim = nullptr;
  float animTime = 0;
  engine::TextMesh* txtDesc = nullptr;
  FenceInfo* fenceInfo = nullptr;
  std::function<void()> action;
  engine::RoutineHandle coDelay;

  void Init();
  void SetData(FenceInfo* _info);
  void Unlock(std::function<void()> _action);

 private:
  engine::Routine WaitUnlock();
};

class MapView : public engine::Component {
 public:
  MapInfo* mapInfo = nullptr;
  engine::MeshRenderer* seaMr = nullptr;
  std::vector<FenceView*> fenceList;
  std::deque<std::string> unlockFenceList;
  FenceView* curUnlockFence = nullptr;
  bool inUnlocking = false;

  void Init(MapInfo* _info);
  void UnlockFence(const std::string& name);
  // Fence shows finished since the start (for tests and the state dump).
  int shownFences = 0;

 private:
  void ShowFenceCamera();
  void CameraMoveComplete();
  void CheckNext();
};
