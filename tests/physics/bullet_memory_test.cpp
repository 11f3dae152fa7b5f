// Bullet's arrays (pairs, contacts, solver rows) grow whenever a crowd touches more than it ever
// did. The growth comes from the physics pool's reserve, not from the heap, so a crowd forming
// long after play began costs no allocation. Counts, not times.
#include <gtest/gtest.h>

#include <vector>

#include "physics/physics_test_util.h"
#include "support/allocation_counter.h"

using namespace physics_test;

TEST(BulletMemory, ACrowdFormingLateTakesNothingFromTheHeap) {
  auto world = MakeWorld({0, 0, 0});
  // Spheres on a loose grid, three units apart: no contacts at first.
  std::vector<BodyId> balls;
  for (int i = 0; i < 300; ++i) {
    BodyDef def = Dynamic(
        Sphere({3.0f * static_cast<float>(i % 20), 0, 3.0f * static_cast<float>(i / 20)}, 0.5f));
    def.linearFactor = {1, 0, 1};
    balls.push_back(world->CreateBody(def));
  }
  const float dt = 1.0f / 60;
  for (int s = 0; s < 60; ++s) world->Step(dt);

  // Then all of them swim to the middle and press together there.
  const Vec3 middle{28.5f, 0, 21.0f};
  alloc_counter::StartTrace();
  long before = alloc_counter::Count();
  for (int s = 0; s < 600; ++s) {
    for (BodyId ball : balls) {
      Vec3 to = middle - world->GetPosition(ball);
      world->SetLinearVelocity(ball, to.Normalized() * 4.0f);
    }
    world->Step(dt);
  }
  long spent = alloc_counter::Count() - before;
  alloc_counter::StopTrace();
  if (spent > 0) alloc_counter::PrintTrace(stdout, 5);

  // The crowd did form: most spheres are within a few units of the middle, packed.
  int near = 0;
  for (BodyId ball : balls) near += Distance(world->GetPosition(ball), middle) < 12.0f;
  EXPECT_GT(near, 250);
  EXPECT_EQ(spent, 0);
}
