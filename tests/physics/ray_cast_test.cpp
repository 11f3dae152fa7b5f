/*
 * Checks what RayCast and RayCastAll report for bodies placed at known spots, mostly along the z
 * axis, so that expected distances can be worked out by hand. RayCast has to return the nearest
 * hit or nothing, and RayCastAll one hit per body in order of distance. The tests cover filtering
 * by layer and trigger flag, the supported shapes, degenerate rays, and changes to bodies between
 * queries. Each test builds its own world, so no bodies carry over from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics/physics_test_util.h"
#include "platform/log/log.h"
#include "platform/random/random.h"

using namespace engine;
using namespace physics_test;

namespace {

// The bits of i choose the signs of a corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
// binary 101, which gives (half, -half, half).
ShapeDef MeshCube(float half) {
  ShapeDef s;
  s.type = ShapeType::TriangleMesh;
  for (int i = 0; i < 8; ++i) {
    s.vertices.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
  }
  // Two triangles per face, twelve in all. The first two, 0 1 3 and 0 3 2, cover the face at z =
  // -half. By the right-hand rule their normal points along +z, into the cube, yet the ray tests
  // expect the reported normal to face the ray. Keep this in mind when changing the winding.
  s.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
               2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  return s;
}

// Reuses the eight mesh corners. The triangle indices are dropped because a convex hull is defined
// by its points alone.
ShapeDef HullCube(float half) {
  ShapeDef s = MeshCube(half);
  s.type = ShapeType::ConvexHull;
  s.indices.clear();
  return s;
}

}  // namespace

TEST(PhysicsRays, LayerMaskDecidesWhatARaySees) {
  auto world = MakeWorld();
  const int boat = 8, wall = 9, fish = 11;
  BodyId boatBody = world->CreateBody(Box({0, 0, 3}, {0.5f, 0.5f, 0.5f}, boat));
  BodyId wallBody = world->CreateBody(Box({0, 0, 6}, {0.5f, 0.5f, 0.5f}, wall));
  BodyId fishBody = world->CreateBody(Sphere({0, 0, 9}, 0.5f, fish));
  const LayerTable& layers = world->Settings().layers;

  struct Case {
    LayerMask mask;
    BodyId first;
    size_t all;
  };
  // Bodies stand at z = 3, 6 and 9, so for Wall and Fish together the wall comes first and two
  // hits are listed. BoatRay is a valid layer without bodies, and a zero mask selects no layer;
  // both must find nothing.
  const Case cases[] = {
      {layers.Mask({"Boat"}), boatBody, 1},
      {layers.Mask({"Wall"}), wallBody, 1},
      {layers.Mask({"Fish"}), fishBody, 1},
      {layers.Mask({"Wall", "Fish"}), wallBody, 2},
      {layers.Mask({"BoatRay"}), BodyId{}, 0},
      {kAllLayers, boatBody, 3},
      {0, BodyId{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    auto hit = world->RayCast(Ray({0, 0, 0}, {0, 0, 1}, 100, c.mask));
    if (c.first.IsNull()) {
      EXPECT_FALSE(hit);
    } else {
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit->body, c.first);
    }
    auto all = world->RayCastAll(Ray({0, 0, 0}, {0, 0, 1}, 100, c.mask));
    EXPECT_EQ(all.size(), c.all);
    // Turns the layer of each hit body back into a bit and looks for it in the query mask, so a
    // right count made up of wrong bodies still fails.
    for (const RayHit& h : all) EXPECT_NE(c.mask & (1u << world->GetLayer(h.body)), 0u);
  }
}

TEST(PhysicsRays, RaysIgnoreTheCollisionMatrix) {
  auto world = MakeWorld();
  // This is a copy of the settings, so the matrix edits below reach the world only through
  // Configure.
  PhysicsSettings s = world->Settings();
  // Fish collide with nothing, yet a ray asking for fish must still find them.
  for (int other = 0; other < kMaxLayers; ++other) s.matrix.SetCollides(11, other, false);
  world->Configure(s);
  BodyId fish = world->CreateBody(Sphere({0, 0, 4}, 0.5f, 11));
  auto hit = world->RayCast(Ray({0, 0, 0}, {0, 0, 1}, 10, s.layers.Mask({"Fish"})));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, fish);
}

TEST(PhysicsRays, AllHitsAreSortedCompleteAndOnePerBody) {
  auto world = MakeWorld();
  Random::Seed(7);
  // Created in shuffled order so that Bullet's internal order differs from the order along the ray.
  std::vector<float> along;
  for (int i = 0; i < 40; ++i) along.push_back(2.0f + 2.0f * i);
  // Fisher-Yates shuffle, working from the back. Passing i + 1 relies on Range leaving out its
  // upper bound: in the first round i is 39, and an index of 40 would be past the end. The fixed
  // seed keeps the order repeatable.
  for (size_t i = along.size() - 1; i > 0; --i) {
    std::swap(along[i], along[Random::Range(0, static_cast<int>(i) + 1)]);
  }
  std::vector<std::pair<float, BodyId>> expected;
  // Remainders 0 and 3 stay boxes, 1 becomes a sphere and 2 a mesh cube. Boxes and meshes sit
  // slightly off the ray, which does not change where their flat front face is met. Spheres must
  // be centred on it: shifted by (0.2, -0.1), one would be met 0.447 before its centre instead of
  // 0.5, and the normal would tilt.
  for (size_t i = 0; i < along.size(); ++i) {
    BodyDef def = Box({0.2f, -0.1f, along[i]}, {0.5f, 0.5f, 0.5f});
    if (i % 4 == 1) def = Sphere({0, 0, along[i]}, 0.5f);
    if (i % 4 == 2) def.shape = MeshCube(0.5f);
    def.userData = 1000 + i;
    expected.push_back({along[i] - 0.5f, world->CreateBody(def)});
    // Off the ray: must not be reported.
    world->CreateBody(Box({3, 0, along[i]}));
  }
  // Brings the expected list into ray order. Centres are 2 apart and the bodies 1 deep, so no two
  // front faces share a distance.
  std::sort(expected.begin(), expected.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<RayHit> hits;
  world->RayCastAll(Ray({0, 0, 0}, {0, 0, 1}, 200), hits);
  ASSERT_EQ(hits.size(), expected.size());
  for (size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hits[i].body, expected[i].second);
    EXPECT_NEAR(hits[i].distance, expected[i].first, 2e-3f);
    EXPECT_EQ(hits[i].userData, world->GetUserData(expected[i].second));
    EXPECT_NEAR(hits[i].point.z, expected[i].first, 2e-3f);
    EXPECT_NEAR(hits[i].normal.z, -1.0f, 1e-3f);
  }
  // A reused vector is cleared first, and a shorter ray stops listing at its end.
  world->RayCastAll(Ray({0, 0, 0}, {0, 0, 1}, 10), hits);
  // Faces at 1.5, 3.5, 5.5, 7.5 and 9.5 are within reach.
  ASSERT_EQ(hits.size(), 5u);
  // The fifth body is centred at z = 10, right at the end of the ray. It counts because its front
  // face is at 9.5.
  EXPECT_EQ(hits.back().body, expected[4].second);
}

TEST(PhysicsRays, FirstHitStopsAtTheNearestObstacleOfEveryShape) {
  struct Case {
    const char* name;
    ShapeDef shape;
    float surface;  // distance from the body centre to the face the ray meets
    float tolerance;
  };
  // No type is set here, so this case relies on a new ShapeDef being a box.
  ShapeDef box;
  box.halfExtents = {1, 1, 1};
  ShapeDef sphere;
  sphere.type = ShapeType::Sphere;
  sphere.radius = 1;
  ShapeDef capsule;
  capsule.type = ShapeType::Capsule;
  capsule.radius = 0.5f;
  // The height includes both caps: half of 3 is 1.5, and a radius of 0.5 leaves a straight part 2
  // long.
  capsule.height = 3;
  capsule.axis = 2;  // lying along the ray: its cap is 1.5 from the centre
  ShapeDef offsetBox = box;
  // The offset moves the shape away from the body position. With the body at z = 10 the box spans
  // 10 to 12, so its near face is 0 from the body centre.
  offsetBox.offset = {0, 0, 1};
  Case cases[] = {
      {"box", box, 1.0f, 1e-3f},
      {"sphere", sphere, 1.0f, 1e-3f},
      {"capsule", capsule, 1.5f, 1e-3f},
      {"hull", HullCube(1), 1.0f, 0.05f},  // hulls carry Bullet's collision margin outside
      {"mesh", MeshCube(1), 1.0f, 1e-3f},
      {"offset box", offsetBox, 0.0f, 1e-3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = MakeWorld();
    BodyDef near = DefaultBodyDef();
    near.shape = c.shape;
    near.position = {0, 0, 10};
    BodyId nearId = world->CreateBody(near);
    ASSERT_FALSE(nearId.IsNull());
    // A larger body behind, with its front face at 18, gives the cast a wrong answer to return if
    // it does not keep the nearest hit.
    world->CreateBody(Box({0, 0, 20}, {2, 2, 2}));

    auto hit = world->RayCast(Ray({0, 0, 0}, {0, 0, 1}, 50));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, nearId);
    EXPECT_NEAR(hit->distance, 10 - c.surface, c.tolerance);
    EXPECT_NEAR(hit->point.z, 10 - c.surface, c.tolerance);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    // Too short to reach it.
    EXPECT_FALSE(world->RayCast(Ray({0, 0, 0}, {0, 0, 1}, 10 - c.surface - 0.1f)));
  }
}

TEST(PhysicsRays, DirectionIsNormalisedAndDegenerateRaysHitNothing) {
  auto world = MakeWorld();
  world->CreateBody(Box({0, 0, 5}));
  // The direction is 10 long, but distances must stay in world units. The face at z = 4.5 has to
  // be reported as 4.5, not as 0.45 of the direction vector.
  auto hit = world->RayCast(Ray({0, 0, 0}, {0, 0, 10}, 20));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  // A direction without length, a zero reach and a negative reach all count as a plain miss.
  EXPECT_FALSE(world->RayCast(Ray({0, 0, 0}, {0, 0, 0}, 20)));
  EXPECT_FALSE(world->RayCast(Ray({0, 0, 0}, {0, 0, 1}, 0)));
  EXPECT_FALSE(world->RayCast(Ray({0, 0, 0}, {0, 0, 1}, -3)));
  EXPECT_TRUE(world->RayCastAll(Ray({0, 0, 0}, {0, 0, 0}, 20)).empty());
}

TEST(PhysicsRays, TriggersAreHitUnlessTheQuerySaysNot) {
  auto world = MakeWorld();
  BodyDef trigger = Box({0, 0, 3});
  trigger.isTrigger = true;
  BodyId triggerId = world->CreateBody(trigger);
  BodyId solid = world->CreateBody(Box({0, 0, 6}));
  RayQuery q = Ray({0, 0, 0}, {0, 0, 1}, 20);
  EXPECT_EQ(world->RayCast(q)->body, triggerId);
  q.hitTriggers = false;
  EXPECT_EQ(world->RayCast(q)->body, solid);
  EXPECT_EQ(world->RayCastAll(q).size(), 1u);
}

TEST(PhysicsRays, DisabledAndDestroyedBodiesAreNotHit) {
  auto world = MakeWorld();
  BodyId near = world->CreateBody(Box({0, 0, 3}));
  BodyId far = world->CreateBody(Box({0, 0, 6}));
  RayQuery q = Ray({0, 0, 0}, {0, 0, 1}, 20);

  world->SetEnabled(near, false);
  EXPECT_FALSE(world->IsEnabled(near));
  // Queried before any step, so disabling has to take effect at once. The same query after the
  // step checks that stepping does not bring the body back.
  EXPECT_EQ(world->RayCast(q)->body, far);
  EXPECT_EQ(world->RayCastAll(q).size(), 1u);
  world->Step(0.02f);
  EXPECT_EQ(world->RayCast(q)->body, far);

  world->SetEnabled(near, true);
  EXPECT_EQ(world->RayCast(q)->body, near);

  world->DestroyBody(near);
  EXPECT_FALSE(world->IsValid(near));
  EXPECT_EQ(world->RayCast(q)->body, far);
  // The freed slot is reused under a new generation; the old id stays dead.
  BodyId reused = world->CreateBody(Box({0, 0, 2}));
  EXPECT_EQ(reused.index, near.index);
  EXPECT_NE(reused, near);
  EXPECT_FALSE(world->IsValid(near));
  // The old id has the same slot index as the new body and differs only in generation. A call
  // through it must not disable the new occupant, which the next ray still has to hit.
  world->SetEnabled(near, false);
  EXPECT_EQ(world->RayCast(q)->body, reused);
}

TEST(PhysicsRays, QueriesSeeTeleportsAndStepsAtOnce) {
  auto world = MakeWorld({0, 0, 0});
  BodyId moving = world->CreateBody(Dynamic(Box({10, 0, 5})));
  RayQuery q = Ray({0, 0, 0}, {0, 0, 1}, 20);
  EXPECT_FALSE(world->RayCast(q));
  // No step follows, so the new position has to reach the query structures straight away.
  world->SetPosition(moving, {0, 0, 5});
  ASSERT_TRUE(world->RayCast(q));

  // Moved by velocity during a step: the ray right after the step sees where it went.
  world->SetLinearVelocity(moving, {0, 0, 50});
  world->Step(0.02f);
  auto hit = world->RayCast(q);
  ASSERT_TRUE(hit);
  // At speed 50 a step of 0.02 moves the body by 1, from z = 5 to 6, which puts its front face at
  // 5.5. The next velocity moves it 10 sideways, clear of the ray.
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
  world->SetLinearVelocity(moving, {500, 0, 0});
  world->Step(0.02f);
  EXPECT_FALSE(world->RayCast(q));
}

TEST(PhysicsRays, ARayStartingInsideAConvexShapeSkipsIt) {
  auto world = MakeWorld();
  // The ray starts inside both this box and the ball. Their far surfaces, at z = 2 and z = 1.5,
  // must not be reported either, so the first hit is the box ahead.
  BodyId around = world->CreateBody(Box({0, 0, 0}, {2, 2, 2}));
  BodyId ball = world->CreateBody(Sphere({0, 0, 0.5f}, 1.0f));
  BodyId ahead = world->CreateBody(Box({0, 0, 6}));
  auto hit = world->RayCast(Ray({0, 0, 0}, {0, 0, 1}, 20));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, ahead);
  auto all = world->RayCastAll(Ray({0, 0, 0}, {0, 0, 1}, 20));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_NE(all[0].body, around);
  EXPECT_NE(all[0].body, ball);
}

// Spheres are answered in closed form: where the line meets the surface, from any side, at any
// range, scaled or not.
TEST(PhysicsRays, SpheresAreHitWhereTheirSurfaceIs) {
  struct Case {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float length;
    bool hits;
    float distance;  // along the ray, when it hits
  };
  // A sphere of radius 2 at (0, 0, 50): radius 1 scaled by 2.
  const float chord = std::sqrt(4.0f - 1.2f * 1.2f);
  // A ray that passes the centre at distance d meets the surface sqrt(4 - d * d) before the
  // closest point. For d = 1.2 that is 1.6, so the hit is at 48.4. The slanting ray aims straight
  // at the centre: 50 along (0.6, 0, 0.8) covers 30 in x and 40 in z, and the surface comes 2
  // earlier, at 48.
  const Case cases[] = {
      {"head on", {0, 0, 0}, {0, 0, 1}, 100, true, 48},
      {"off centre", {1.2f, 0, 0}, {0, 0, 1}, 100, true, 50 - chord},
      {"grazing inside", {1.99f, 0, 0}, {0, 0, 1}, 100, true, 50 - std::sqrt(4 - 1.99f * 1.99f)},
      {"grazing outside", {2.01f, 0, 0}, {0, 0, 1}, 100, false, 0},
      {"from the side", {-10, 0, 50}, {1, 0, 0}, 100, true, 8},
      {"slanting", {-30, 0, 10}, {0.6f, 0, 0.8f}, 100, true, 48},
      {"heading away", {0, 0, 60}, {0, 0, 1}, 100, false, 0},
      {"short of it", {0, 0, 0}, {0, 0, 1}, 47.9f, false, 0},
      {"just reaching", {0, 0, 0}, {0, 0, 1}, 48.1f, true, 48},
      {"from inside", {0, 0, 49}, {0, 0, 1}, 100, false, 0},
      {"from far away",
       {1.9f, 0, -40000},
       {0, 0, 1},
       90000,
       true,
       40050 - std::sqrt(4 - 1.9f * 1.9f)},
      {"passing far away", {2.05f, 0, -40000}, {0, 0, 1}, 90000, false, 0},
  };
  auto world = MakeWorld();
  BodyDef def = Sphere({0, 0, 50}, 1.0f);
  def.scale = {2, 2, 2};
  BodyId ball = world->CreateBody(def);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = world->RayCast(Ray(c.origin, c.direction, c.length));
    auto all = world->RayCastAll(Ray(c.origin, c.direction, c.length));
    ASSERT_EQ(hit.has_value(), c.hits);
    ASSERT_EQ(all.size(), c.hits ? 1u : 0u);
    if (!c.hits) continue;
    EXPECT_EQ(hit->body, ball);
    EXPECT_NEAR(Distance(hit->point, {0, 0, 50}), 2.0f, 2e-3f);
    // Halving the offset from the centre gives a unit vector for radius 2, so a dot product of 1
    // means the normal points straight outwards.
    EXPECT_NEAR(Dot(hit->normal, (hit->point - Vec3{0, 0, 50}) * 0.5f), 1.0f, 1e-4f);
    EXPECT_LT(Dot(hit->normal, c.direction), 0.0f);
    if (c.distance > 0) {
      // The tolerance grows with range. It is about 0.00015 at 48 and about 0.04 at 40000, where
      // neighbouring floats are already some 0.004 apart.
      EXPECT_NEAR(hit->distance, c.distance, c.distance * 1e-6f + 1e-4f);
    }
    EXPECT_NEAR(all[0].distance, hit->distance, 1e-6f);
  }
}
