/*
 * Times three uses of the navigation service on one map: building the mesh, finding the nearest
 * walkable point and updating a moving crowd. The last two build their mesh before the timed loop,
 * so only the queries or updates are measured. Each benchmark turns console logging off first.
 */
#include <benchmark/benchmark.h>

#include "platform/log/log.h"
#include "platform/navigation/recast_navigation.h"

namespace {

using engine::Vec3;

// A 100 x 100 sea with five islands of different sizes and turns.
engine::NavBuildInput SeaWithFiveIslands() {
  engine::NavBuildInput input;
  input.surfaces.push_back(engine::NavSurface::Quad({0, 0, 0}, {100, 100}));
  input.obstacles = {
      engine::NavObstacle::Box({0, 0, 0}, {8, 5, 8}),
      engine::NavObstacle::Box({-30, 0, -30}, {6, 5, 4}, 30),
      engine::NavObstacle::Box({30, 0, -28}, {5, 5, 7}, -20),
      engine::NavObstacle::Box({-28, 0, 30}, {7, 5, 5}, 45),
      engine::NavObstacle::Box({32, 0, 30}, {4, 5, 6}, 10),
  };
  return input;
}

void BM_NavMeshBuild(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  auto input = SeaWithFiveIslands();
  auto settings = engine::DefaultNavBuildSettings();
  auto nav = engine::CreateRecastNavigation();
  for (auto _ : state) {
    auto result = nav->Build(input, settings);
    if (!result.ok) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.polygonCount);
  }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavNearestPoint(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const float distance = static_cast<float>(state.range(0));
  auto nav = engine::CreateRecastNavigation();
  nav->Build(SeaWithFiveIslands(), engine::DefaultNavBuildSettings());
  // Points spread over the map, many inside islands, as bots placed at island circles ask.
  std::vector<Vec3> points;
  // The strides 37 and 53 share no factor with 90, so no coordinate repeats within the 64 points,
  // and all lie from -45 to 44. For example, i = 3 gives x = -45 + 21 = -24 and z = -45 + 69 = 24.
  for (int i = 0; i < 64; ++i)
    points.push_back({-45.0f + (i * 37 % 90), 0, -45.0f + (i * 53 % 90)});
  size_t i = 0, found = 0;
  for (auto _ : state) {
    auto p = nav->NearestPoint(points[i++ % points.size()], distance, "Map");
    found += p.has_value();
    benchmark::DoNotOptimize(p);
  }
  // The share of lookups that found a point, from 0 to 1, to be read beside the time for each
  // search distance.
  state.counters["found"] = benchmark::Counter(double(found) / double(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NavNearestPoint)->Arg(2)->Arg(10);

void BM_NavCrowdUpdate(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  const int agents = static_cast<int>(state.range(0));
  auto nav = engine::CreateRecastNavigation();
  nav->Build(SeaWithFiveIslands(), engine::DefaultNavBuildSettings());
  std::vector<engine::NavAgentId> ids;
  for (int a = 0; a < agents; ++a) {
    float side = (a % 2) ? 45.0f : -45.0f;
    // Agents alternate between two opposite sides, spread along z. With 20 agents the spacing is
    // 4, so agent 1 starts at (45, -36) and is sent to (-45, 36), and the paths cross around the
    // middle.
    ids.push_back(nav->AddAgent({side, 0, -40.0f + a * (80.0f / agents)}, {}));
    nav->SetDestination(ids.back(), {-side, 0, 40.0f - a * (80.0f / agents)});
  }
  int frame = 0;
  for (auto _ : state) {
    nav->Update(1.0f / 60.0f);
    // Send arrivals back the other way so the crowd keeps moving and planning.
    if (++frame % 60 == 0) {
      for (auto id : ids) {
        // Negating the position mirrors it through the map's centre. The check runs once per
        // simulated second, as 60 updates of 1/60 second pass between checks.
        if (nav->HasArrived(id)) nav->SetDestination(id, -nav->Position(id));
      }
    }
  }
  // One item is one agent updated for one frame, so rates compare across crowd sizes.
  state.SetItemsProcessed(state.iterations() * agents);
}
BENCHMARK(BM_NavCrowdUpdate)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
