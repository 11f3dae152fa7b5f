#pragma once
// Filled in with the progress model; start-up already calls it in its place.
#include "core/singleton.h"

class FishMgr : public Singleton<FishMgr> {
 public:
  void Init() {}
  void Clear() {}
  void OnUpdate() {}
};
