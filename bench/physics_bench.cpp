// Ray casts and steps on a sea of 300 bodies, about what a map with its fish, islands and boats
// holds: a third of them dynamic swimmers with locked height, the rest scenery.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/physics/bullet_physics.h"
#include "platform/random/random.h"

using namespace engine;

namespace {

constexpr int kBodies = 300;
constexpr float kHalfSea = 50.0f;

// Seeds the generator itself before drawing, so each Sea built has the same layout and rays.
// Adding or reordering a draw changes everything drawn after it, and with it the figures.
struct Sea {
  std::unique_ptr<PhysicsWorld> world = CreateBulletPhysicsWorld();
  std::vector<BodyId> swimmers;
  std::vector<RayQuery> rays;

  Sea() {
    Random::Seed(11);
    for (int i = 0; i < kBodies; ++i) {
      BodyDef def = DefaultBodyDef();
      def.position = {Random::Range(-kHalfSea, kHalfSea), 0, Random::Range(-kHalfSea, kHalfSea)};
      def.layer = i % 3 == 0 ? 11 : 9;
      // Every third body is a swimmer, from 0 to 297: 100 swimmers and 200 boxes.
      if (i % 3 == 0) {
        def.motion = BodyMotion::Dynamic;
        def.shape.type = ShapeType::Sphere;
        def.shape.radius = 0.5f;
        // Movement is left free along x and z and turning about y alone, so swimmers stay in the y
        // = 0 plane where the rays run.
        def.linearFactor = {1, 0, 1};
        def.angularFactor = {0, 1, 0};
      } else {
        def.shape.type = ShapeType::Box;
        def.shape.halfExtents = {Random::Range(0.5f, 2.0f), 1, Random::Range(0.5f, 2.0f)};
      }
      BodyId id = world->CreateBody(def);
      if (def.motion == BodyMotion::Dynamic) swimmers.push_back(id);
    }
    // Drawn ahead so that the timed loops do not pay for random numbers. The count is a power of
    // two so that `& 1023` can wrap the index: 1024 gives ray 0 again.
    for (int i = 0; i < 1024; ++i) {
      RayQuery q;
      q.origin = {Random::Range(-kHalfSea, kHalfSea), 0, Random::Range(-kHalfSea, kHalfSea)};
      float a = Random::Range(0.0f, 2 * kPi);
      q.direction = {std::sin(a), 0, std::cos(a)};
      q.maxDistance = 10;
      rays.push_back(q);
    }
  }
};

// Built on the first call and then kept, as the library may call a benchmark function several
// times while it settles the iteration count. Sharing works because the two ray benchmarks only
// query the world and never step it.
Sea& SharedSea() {
  static Sea sea;
  return sea;
}

void BM_RayCastClosest(benchmark::State& state) {
  Sea& sea = SharedSea();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    auto hit = sea.world->RayCast(sea.rays[i++ & 1023]);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RayCastClosest);

void BM_RayCastAll(benchmark::State& state) {
  Sea& sea = SharedSea();
  // Declared outside the loop so that its storage can serve one cast after another.
  std::vector<RayHit> hits;
  size_t i = 0, total = 0;
  for (auto _ : state) {
    sea.world->RayCastAll(sea.rays[i++ & 1023], hits);
    total += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hits_per_ray"] =
      static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RayCastAll);

void BM_Step300(benchmark::State& state) {
  // Stepping moves the swimmers, so each run builds its own sea: it starts from the same layout
  // and leaves the shared one as it was.
  Sea sea;
  int n = 0;
  for (auto _ : state) {
    // Game code drives every swimmer's velocity each step, as the fish do.
    for (size_t k = 0; k < sea.swimmers.size(); ++k) {
      // Each swimmer turns 0.01 radians per step and is 0.01 ahead of the one before it, at a
      // constant speed of 3.
      float a = 0.01f * static_cast<float>(n + static_cast<int>(k));
      sea.world->SetLinearVelocity(sea.swimmers[k], {std::sin(a) * 3, 0, std::cos(a) * 3});
    }
    sea.world->Step(0.02f);
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Step300);

}  // namespace
