#include "app/soak_monitor.h"

#include "app/autopilot.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

SoakMonitor::SoakMonitor(engine::Engine& engine, uint64_t seed, SoakLimits limits)
    : engine_(engine), seed_(seed), checker_(limits) {}

SoakMonitor& SoakMonitor::Install(engine::Engine& engine, uint64_t seed, SoakLimits limits) {
  engine.Provide<SoakMonitor>(std::make_unique<SoakMonitor>(engine, seed, limits));
  SoakMonitor* m = engine.Get<SoakMonitor>();
  engine.AddSystem(m);
  return *m;
}

void SoakMonitor::Fail(const SoakViolation& v) {
  if (failure_) return;
  failure_ = v;
  failedAt_ = frame_;
  engine::Log::Error("soak: invariant \"" + v.invariant + "\" broken at frame " +
                     std::to_string(frame_) + " (seed " + std::to_string(seed_) + "): " + v.values);
  engine_.RequestQuit();
}

void SoakMonitor::OnAfterFrame() {
  if (failure_) return;
  ++frame_;
  probe_.Read(engine_, frame_, snapshot_);
  if (snapshot_.cargoEntries > lastCargo_) catches_ += snapshot_.cargoEntries - lastCargo_;
  lastCargo_ = snapshot_.cargoEntries;
  std::vector<SoakViolation> broken = checker_.CheckFrame(snapshot_);
  if (!broken.empty()) return Fail(broken.front());
  if (frame_ % kAutopilotFramesPerMinute == 0) {
    if (auto v = checker_.CheckMemory(frame_, ResidentBytes())) return Fail(*v);
    engine::Log::Info("soak: minute " + std::to_string(frame_ / kAutopilotFramesPerMinute) + ": " +
                      std::to_string(snapshot_.sceneObjects) + " objects, " +
                      std::to_string(checker_.RssLast() >> 10) + " KiB resident, cargo " +
                      std::to_string(snapshot_.cargoEntries));
  }
}
