#pragma once
// Filled in with the world's camera; start-up already calls it in its place.
#include "core/singleton.h"
#include "platform/math/vec.h"

class CameraMgr : public Singleton<CameraMgr> {
 public:
  void Init() {}
  void InitMsg() {}
  void Clear() {}
  void OnUpdate() {}
  bool InUnlockFence() const { return false; }
  // A press (clickDown) or release at a screen point; true when a press lands on a button that
  // lives in the 3D world. No such button exists before the world's camera does.
  bool WorldUIRay(bool, engine::Vec2) { return false; }
};
