#pragma once
// Reads the live game into a soak snapshot: the boat's cargo and the fish objects that stand
// for it, the pool's idle objects, the scene's object count and the wallet against its ledger
// and the saved balance.
#include <cstdint>
#include <vector>

#include "app/soak_checks.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class SoakProbe {
 public:
  void Read(engine::Engine& engine, int frame, SoakSnapshot& out);

 private:
  std::vector<engine::SceneObject*> pooled_;  // kept between frames to spare the allocations
};

// This process's resident memory in bytes (from /proc/self/statm); 0 where it cannot be read.
int64_t ResidentBytes();
