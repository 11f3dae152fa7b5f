#pragma once
// Filled in with the player's boat; start-up already calls it in its place.
#include "core/singleton.h"

class PlayerMgr : public Singleton<PlayerMgr> {
 public:
  void Init() {}
  void Clear() {}
  void OnUpdate() {}
  void SavePos() {}
  void StartBattle(bool) {}
};
