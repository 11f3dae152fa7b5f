#pragma once
// Small sea maps shared by the navigation tests.
#include <cmath>
#include <memory>

#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/recast_navigation.h"

namespace navtest {

// A boat's agent: quick to turn, as the game's boats are.
inline engine::NavAgentParams Boat() {
  engine::NavAgentParams p = engine::DefaultNavAgentParams();
  p.speed = 6;
  p.acceleration = 10;
  p.angularSpeed = 180;
  return p;
}

// Distance over the water, heights left out.
inline float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

inline constexpr float kSeaHalf = 50.0f;
inline constexpr float kIslandHalf = 10.0f;

// A 100 x 100 sea at height 0 centred on the origin.
inline engine::NavSurface Sea() {
  return engine::NavSurface::Quad({0, 0, 0}, {100, 100});
}

inline engine::NavBuildInput SeaWithIsland() {
  engine::NavBuildInput input;
  input.surfaces.push_back(Sea());
  input.obstacles.push_back(engine::NavObstacle::Box({0, 0, 0}, {kIslandHalf, 5, kIslandHalf}));
  return input;
}

inline bool InsideIsland(engine::Vec3 p) {
  return std::abs(p.x) < kIslandHalf && std::abs(p.z) < kIslandHalf;
}

inline std::unique_ptr<engine::Navigation> BuiltNavigation(const engine::NavBuildInput& input) {
  auto nav = engine::CreateRecastNavigation();
  nav->Build(input, engine::DefaultNavBuildSettings());
  return nav;
}

// Runs the crowd at 60 frames per second until `done` holds or `seconds` pass; calls `each`
// after every update. Returns the simulated seconds taken.
template <typename Done, typename Each>
float RunUntil(engine::Navigation& nav, float seconds, Done done, Each each) {
  constexpr float kDt = 1.0f / 60.0f;
  float t = 0;
  while (t < seconds && !done()) {
    nav.Update(kDt);
    t += kDt;
    each();
  }
  return t;
}

inline void Run(engine::Navigation& nav, float seconds) {
  RunUntil(
      nav, seconds, [] { return false; }, [] {});
}

}  // namespace navtest
