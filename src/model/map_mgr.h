#pragma once
// Filled in with the progress model; start-up already calls it in its place.
#include "core/singleton.h"

class MapMgr : public Singleton<MapMgr> {
 public:
  void Init() {}
  void Clear() {}
};
