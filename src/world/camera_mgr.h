#pragma once
// Filled in with the world's camera; start-up already calls it in its place.
#include "core/singleton.h"

class CameraMgr : public Singleton<CameraMgr> {
 public:
  void Init() {}
  void InitMsg() {}
  void Clear() {}
  void OnUpdate() {}
  bool InUnlockFence() const { return false; }
};
