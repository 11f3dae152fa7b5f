#pragma once
// Filled in with the progress model; start-up already calls it in its place.
#include "core/singleton.h"

class BotMgr : public Singleton<BotMgr> {
 public:
  void Init() {}
  void Clear() {}
};
