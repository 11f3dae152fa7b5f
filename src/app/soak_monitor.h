#pragma once
// Checks the soak invariants after every frame of a run and samples resident memory once a
// simulated minute. On the first broken invariant it logs one line naming it, the frame, the
// seed and the figures, and asks the engine to stop.
#include <cstdint>
#include <optional>

#include "app/soak_checks.h"
#include "app/soak_probe.h"
#include "platform/engine/system.h"

namespace engine {
class Engine;
}

class SoakMonitor : public engine::System {
 public:
  SoakMonitor(engine::Engine& engine, uint64_t seed, SoakLimits limits);
  static SoakMonitor& Install(engine::Engine& engine, uint64_t seed, SoakLimits limits);

  // After everything a frame does, before drawing.
  int Order() const override { return 1000; }
  void OnAfterFrame() override;

  int Frames() const { return frame_; }
  const SoakChecker& Checker() const { return checker_; }
  const std::optional<SoakViolation>& Failure() const { return failure_; }
  int FailedAtFrame() const { return failedAt_; }
  // Fish the player's boat took on (rises of the cargo list between frames).
  int PlayerCatches() const { return catches_; }
  const SoakSnapshot& Last() const { return snapshot_; }

 private:
  void Fail(const SoakViolation& v);

  engine::Engine& engine_;
  uint64_t seed_;
  SoakChecker checker_;
  SoakProbe probe_;
  SoakSnapshot snapshot_;
  int frame_ = 0;
  int lastCargo_ = 0;
  int catches_ = 0;
  std::optional<SoakViolation> failure_;
  int failedAt_ = 0;
};
