#pragma once
// The home island: while the boat is in range, unloads its cargo one fish every 0.1 s for gold
// and fish coins; each fish flies to the island and sends coins to the gold counter on landing.
#include <cstdint>

#include "platform/routines/routine.h"
#include "world/base_island.h"

class HomeIsland : public BaseIsland {
 public:
  engine::Node* fishPool = nullptr;
  bool recycleFish = false;
  engine::RoutineHandle coDelay;

  void Init() override;
  void Update() override;
  void RecycleFish();
  // Fish unloaded since the start (for the state dump and tests).
  int unloadedCount = 0;

 private:
  engine::Routine WaitNext(uint64_t chain);
  uint64_t chain_ = 0;
};
