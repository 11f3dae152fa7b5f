/*
 * Follows a soak run frame by frame: the probe reads the engine into a snapshot, the checker
 * judges it, and the first violation is logged and ends the run. Resident memory is sampled and a
 * progress line written once per simulated minute.
 */
#include "app/soak_monitor.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

SoakMonitor::SoakMonitor(engine::Engine& engine, uint64_t seed, SoakLimits limits)
    : engine_(engine), seed_(seed), checker_(limits) {}

// The engine owns the monitor through Provide; AddSystem gets a plain pointer to the same object.
SoakMonitor& SoakMonitor::Install(engine::Engine& engine, uint64_t seed, SoakLimits limits) {
  engine.Provide<SoakMonitor>(std::make_unique<SoakMonitor>(engine, seed, limits));
  SoakMonitor* m = engine.Get<SoakMonitor>();
  engine.AddSystem(m);
  return *m;
}

namespace {

// The commonest names among the active objects of the scene, to tell what grew: "Fish_Tuna 412,
// FxFly 160, ...".
std::string Census(engine::Scene& scene) {
  // Whole trees are counted under their root's name: a fish is one fish, not its fifteen parts.
  std::map<std::string, int> trees;
  // Walks down from each scene root and skips an inactive object with everything below it.
  std::function<void(const engine::Node&, int)> roots = [&](const engine::Node& n, int depth) {
    if (!n.Object().ActiveSelf()) return;
    const std::string& name = n.Object().Name();
    // The walk stops at a clone, or four levels below a root, and counts that tree once. Shallower
    // objects without the suffix are only passed through.
    if (name.ends_with("(Clone)") || depth > 3) {
      ++trees[name];
      return;
    }
    for (int i = 0; i < n.ChildCount(); ++i) roots(*n.GetChild(i), depth + 1);
  };
  for (engine::Node* r : scene.RootNodes()) roots(*r, 0);
  std::vector<std::pair<int, std::string>> top;
  for (const auto& [name, n] : trees) top.push_back({n, name});
  // Sorting through reverse iterators puts the largest counts first.
  std::sort(top.rbegin(), top.rend());
  std::string text;
  for (size_t i = 0; i < top.size() && i < 8; ++i)
    text += (i ? ", " : "") + top[i].second + " " + std::to_string(top[i].first);
  return text;
}

}  // namespace

// Only the first violation is kept. The census is taken at once, while the scene is still as the
// failing frame left it.
void SoakMonitor::Fail(const SoakViolation& v) {
  if (failure_) return;
  engine::Log::Error("soak: active object trees by name at the failure: " +
                     Census(engine_.GetScene()));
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
  // Only rises count as catches: cargo going 5, 3, 4 adds one. A catch and a removal within one
  // frame cancel out.
  if (snapshot_.cargoEntries > lastCargo_) catches_ += snapshot_.cargoEntries - lastCargo_;
  lastCargo_ = snapshot_.cargoEntries;
  std::vector<SoakViolation> broken = checker_.CheckFrame(snapshot_);
  // With several invariants broken in a frame, the order of the checks in CheckFrame decides which
  // is reported.
  if (!broken.empty()) return Fail(broken.front());
  if (frame_ % kAutopilotFramesPerMinute == 0) {
    // Runs before the progress line, which prints the sample just stored as RssLast.
    if (auto v = checker_.CheckMemory(frame_, ResidentBytes())) return Fail(*v);
    engine::Log::Info("soak: minute " + std::to_string(frame_ / kAutopilotFramesPerMinute) + ": " +
                      std::to_string(snapshot_.sceneObjects) + " objects, " +
                      std::to_string(checker_.RssLast() >> 10) + " KiB resident, cargo " +
                      std::to_string(snapshot_.cargoEntries));
  }
}
