/*
 * Checks how a physics world creates, moves, filters and destroys bodies. Every test makes its own
 * world, describes bodies with BodyDef, and then works through the ids that CreateBody returns.
 * Velocities and poses that are set can be read back at once, while MovePosition and MoveRotation
 * wait for the next Step. Results are read from the getters or from ray casts. Where a message is
 * expected, a LogCapture is made before the call that should log it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics/physics_test_util.h"
#include "platform/log/log.h"

using namespace engine;
using namespace physics_test;

namespace {

// Fifty steps a second. Expected distances below are speed times this, so 3 units a second gives
// 0.06 per step.
constexpr float kDt = 0.02f;

void Steps(PhysicsWorld& world, int n) {
  for (int i = 0; i < n; ++i) world.Step(kDt);
}

}  // namespace

TEST(PhysicsBodies, LockedAxesHoldHeightAndTurnOnlyAboutTheVertical) {
  auto world = MakeWorld();
  BodyDef boatDef = Dynamic(Box({0, 1, 0}, {1, 0.5f, 2}), true);
  boatDef.linearFactor = {1, 0, 1};
  boatDef.angularFactor = {0, 1, 0};
  BodyId boat = world->CreateBody(boatDef);
  // A heavy ball strikes the boat's side near its bow, a little below its centre.
  BodyDef ballDef = Dynamic(Sphere({-4, 0.8f, 1.5f}, 0.4f));
  ballDef.mass = 5;
  BodyId ball = world->CreateBody(ballDef);
  world->SetLinearVelocity(ball, {20, 0, 0});

  // The ball's surface starts 2.6 units from the boat's side (4 - 1 - 0.4) and covers 0.4 a step,
  // so it strikes at about the seventh step and leaves the rest for the push to show.
  Steps(*world, 30);
  Vec3 p = world->GetPosition(boat);
  Quat r = world->GetRotation(boat);
  EXPECT_EQ(p.y, 1.0f);  // exactly: gravity and contacts are both filtered
  EXPECT_GT(p.x, 0.01f) << "the boat was pushed";
  // A turn about the vertical alone leaves the x and z parts of the quaternion at zero; any tilt
  // would show in them.
  EXPECT_NEAR(r.x, 0.0f, 1e-6f);
  EXPECT_NEAR(r.z, 0.0f, 1e-6f);
  EXPECT_GT(std::fabs(r.y), 0.01f) << "an off-centre push turns the boat";
  Vec3 w = world->GetAngularVelocity(boat);
  EXPECT_EQ(w.x, 0.0f);
  EXPECT_EQ(w.z, 0.0f);

  // Velocities set from game code obey the same locks.
  world->SetLinearVelocity(boat, {1, 5, 2});
  world->SetAngularVelocity(boat, {3, 1, 3});
  // The factors act when the velocity is set, not at the next step: (1, 5, 2) under the factor (1,
  // 0, 1) reads back as (1, 0, 2) straight away.
  EXPECT_EQ(world->GetLinearVelocity(boat), Vec3(1, 0, 2));
  EXPECT_EQ(world->GetAngularVelocity(boat), Vec3(0, 1, 0));
  Steps(*world, 10);
  EXPECT_EQ(world->GetPosition(boat).y, 1.0f);
  r = world->GetRotation(boat);
  EXPECT_NEAR(r.x, 0.0f, 1e-6f);
  EXPECT_NEAR(r.z, 0.0f, 1e-6f);
}

TEST(PhysicsBodies, VelocityMovesADynamicBodyByExactlyOneStep) {
  auto world = MakeWorld();
  BodyDef def = Dynamic(Box({0, 0, 0}));
  def.linearFactor = {1, 0, 1};
  BodyId id = world->CreateBody(def);
  world->SetLinearVelocity(id, {3, 0, -2});
  world->Step(kDt);
  Vec3 p = world->GetPosition(id);
  EXPECT_NEAR(p.x, 3 * kDt, 1e-6f);
  EXPECT_NEAR(p.z, -2 * kDt, 1e-6f);
  // Never asleep, even after standing still for a long time.
  world->SetLinearVelocity(id, {0, 0, 0});
  // 200 steps are 4 s, longer than the two seconds after which Bullet by default lets a resting
  // body sleep. A sleeping body would ignore the velocity set next and stay at 0.06 instead of
  // reaching 0.08.
  Steps(*world, 200);
  world->SetLinearVelocity(id, {1, 0, 0});
  world->Step(kDt);
  EXPECT_NEAR(world->GetPosition(id).x, 3 * kDt + kDt, 1e-5f);
}

TEST(PhysicsBodies, KinematicSwitchStopsABodyAndReleasesItAtRest) {
  auto world = MakeWorld();
  BodyId id = world->CreateBody(Dynamic(Box({0, 10, 0}), true));
  world->SetLinearVelocity(id, {4, 0, 0});
  Steps(*world, 5);
  Vec3 stopped = world->GetPosition(id);
  // Five steps at 4 units a second make about 0.4, so the body is clearly moving and falling when
  // it is switched.
  EXPECT_GT(stopped.x, 0.3f);
  EXPECT_LT(stopped.y, 10.0f);

  world->SetKinematic(id, true);
  EXPECT_TRUE(world->IsKinematic(id));
  Steps(*world, 20);
  EXPECT_EQ(world->GetPosition(id), stopped);
  world->SetLinearVelocity(id, {9, 9, 9});  // ignored while kinematic
  Steps(*world, 5);
  EXPECT_EQ(world->GetPosition(id), stopped);

  world->SetKinematic(id, false);
  EXPECT_FALSE(world->IsKinematic(id));
  // Neither the 4 from before the switch nor the 9 set while kinematic comes back on release. The
  // next step therefore leaves x alone and changes the height through gravity.
  EXPECT_EQ(world->GetLinearVelocity(id), Vec3(0, 0, 0));
  world->Step(kDt);
  Vec3 p = world->GetPosition(id);
  EXPECT_FLOAT_EQ(p.x, stopped.x);
  EXPECT_LT(p.y, stopped.y) << "falls again";
}

TEST(PhysicsBodies, StaticBodiesRefuseTheKinematicSwitch) {
  auto world = MakeWorld();
  BodyId wall = world->CreateBody(Box({0, 0, 0}));
  LogCapture log;
  // The refusal leaves the body as it was and is told by a warning, not an error.
  world->SetKinematic(wall, true);
  EXPECT_FALSE(world->IsKinematic(wall));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "static"));
}

TEST(PhysicsBodies, MovesReachTheirTargetInOneStep) {
  struct Case {
    const char* name;
    BodyMotion motion;
    bool gravity;
  };
  // The kinematic body has gravity on to show that it does not pull it off its target. The dynamic
  // one has it off, since falling would add to the move.
  const Case cases[] = {
      {"kinematic", BodyMotion::Kinematic, true},
      {"dynamic", BodyMotion::Dynamic, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = MakeWorld();
    BodyDef def = Box({0, 0, 0});
    def.motion = c.motion;
    def.useGravity = c.gravity;
    BodyId id = world->CreateBody(def);
    Quat turn = Quat::Euler(0, 90, 0);
    world->MovePosition(id, {1, 0, 0});  // superseded: the last move before a step wins
    world->MovePosition(id, {2, 0, 3});
    world->MoveRotation(id, turn);
    // Nothing happens before the step.
    EXPECT_EQ(world->GetPosition(id), Vec3(0, 0, 0));
    world->Step(kDt);
    EXPECT_TRUE(ApproxEqual(world->GetPosition(id), {2, 0, 3}, 1e-5f));
    EXPECT_LT(Angle(world->GetRotation(id), turn), 0.01f);
    // The ray after the step sees the body at its target.
    auto hit = world->RayCast(Ray({2, 0, -5}, {0, 0, 1}, 20));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, id);
    // No further drift once the move is done.
    world->Step(kDt);
    EXPECT_TRUE(ApproxEqual(world->GetPosition(id), {2, 0, 3}, 1e-5f));
  }
}

TEST(PhysicsBodies, KinematicMovesSweepAndPushDynamicBodies) {
  auto world = MakeWorld({0, 0, 0});
  BodyDef pusherDef = Box({0, 0, 0});
  pusherDef.motion = BodyMotion::Kinematic;
  BodyId pusher = world->CreateBody(pusherDef);
  // Two boxes of half size 0.5 with centres 1.2 apart leave a gap of 0.2, which the pusher closes
  // in two moves of 0.1.
  BodyId crate = world->CreateBody(Dynamic(Box({1.2f, 0, 0})));
  float x = 0;
  for (int i = 0; i < 20; ++i) {
    x += 0.1f;
    world->MovePosition(pusher, {x, 0, 0});
    world->Step(kDt);
    // A kinematic body reports the velocity of its move, 0.1 / 0.02 = 5 units a second. Contacts
    // need it to push the crate along.
    EXPECT_NEAR(world->GetLinearVelocity(pusher).x, 0.1f / kDt, 1e-2f);
  }
  EXPECT_NEAR(world->GetPosition(pusher).x, 2.0f, 1e-4f);
  // The pusher's front face ends at 2.0 + 0.5, so a crate whose centre is behind 2.5 would have
  // been passed through.
  EXPECT_GT(world->GetPosition(crate).x, 2.5f) << "pushed ahead of the kinematic body";
  // A step without a new move brings the reported velocity back to zero.
  world->Step(kDt);
  EXPECT_EQ(world->GetLinearVelocity(pusher), Vec3(0, 0, 0));
}

TEST(PhysicsBodies, SetPoseTeleportsAndCancelsAPendingMove) {
  auto world = MakeWorld({0, 0, 0});
  BodyDef def = Box({0, 0, 0});
  def.motion = BodyMotion::Kinematic;
  BodyId id = world->CreateBody(def);
  world->MovePosition(id, {5, 0, 0});
  // The pending move to x = 5 would otherwise be carried out by the next step and undo the
  // teleport.
  world->SetPose(id, {0, 0, 7}, Quat::Euler(0, 45, 0));
  world->Step(kDt);
  EXPECT_EQ(world->GetPosition(id), Vec3(0, 0, 7));
  EXPECT_EQ(world->GetLinearVelocity(id), Vec3(0, 0, 0)) << "a teleport is not a sweep";
}

TEST(PhysicsBodies, CollisionMatrixLetsIgnoredLayersPassThrough) {
  for (bool collide : {true, false}) {
    SCOPED_TRACE(collide);
    auto world = MakeWorld({0, 0, 0});
    // Starts from the world's present settings so that changing one pair of layers keeps the rest.
    PhysicsSettings s = world->Settings();
    s.matrix.SetCollides(8, 9, collide);
    world->Configure(s);
    BodyId wall = world->CreateBody(Box({0, 0, 3}, {2, 2, 0.5f}, 9));
    BodyId boat = world->CreateBody(Dynamic(Sphere({0, 0, 0}, 0.5f, 8)));
    ASSERT_FALSE(wall.IsNull());
    for (int i = 0; i < 50; ++i) {
      // Setting the velocity anew before every step keeps the wall from stopping the sphere for
      // good. Free, it covers 50 * 5 * 0.02 = 5. Blocked, its centre halts near 2.0, the wall's
      // face at 2.5 less the radius 0.5.
      world->SetLinearVelocity(boat, {0, 0, 5});
      world->Step(kDt);
    }
    float z = world->GetPosition(boat).z;
    if (collide) {
      EXPECT_LT(z, 2.05f);
    } else {
      EXPECT_NEAR(z, 5.0f, 1e-3f);
    }
  }
}

TEST(PhysicsBodies, LayerChangeAppliesToContactsAndQueries) {
  auto world = MakeWorld({0, 0, 0});
  BodyId id = world->CreateBody(Box({0, 0, 5}, {0.5f, 0.5f, 0.5f}, 8));
  // The box starts on layer 8, which this mask leaves out, and nothing but its layer changes
  // before the second ray finds it.
  LayerMask wall = world->Settings().layers.Mask({"Wall"});
  EXPECT_FALSE(world->RayCast(Ray({0, 0, 0}, {0, 0, 1}, 20, wall)));
  world->SetLayer(id, 9);
  EXPECT_EQ(world->GetLayer(id), 9);
  EXPECT_TRUE(world->RayCast(Ray({0, 0, 0}, {0, 0, 1}, 20, wall)));
  LogCapture log;
  // A layer out of range is refused with an error, and the body keeps the layer it had.
  world->SetLayer(id, 40);
  EXPECT_EQ(world->GetLayer(id), 9);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "layer 40"));
}

TEST(PhysicsBodies, DamagedDefinitionsAreRefusedWithAReason) {
  struct Case {
    const char* name;
    BodyDef def;
    const char* message;
  };
  BodyDef negativeBox = Box({0, 0, 0}, {-1, 1, 1});
  BodyDef badLayer = Box({0, 0, 0});
  badLayer.layer = 32;
  BodyDef badMesh = DefaultBodyDef();
  badMesh.shape.type = ShapeType::TriangleMesh;
  badMesh.shape.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Three vertices allow the indices 0 to 2, so 5 points past the end.
  badMesh.shape.indices = {0, 1, 5};
  BodyDef emptyMesh = DefaultBodyDef();
  emptyMesh.shape.type = ShapeType::TriangleMesh;
  BodyDef flatHull = DefaultBodyDef();
  flatHull.shape.type = ShapeType::ConvexHull;
  flatHull.shape.vertices = {{0, 0, 0}, {1, 0, 0}};
  BodyDef nanPose = Box({NAN, 0, 0});
  BodyDef zeroSphere = Sphere({0, 0, 0}, 0);
  const Case cases[] = {
      {"negative box", negativeBox, "box half extents"},
      {"layer out of range", badLayer, "layer 32"},
      {"mesh index past the vertices", badMesh, "index 5"},
      {"empty mesh", emptyMesh, "triangle mesh"},
      {"hull with two points", flatHull, "convex hull"},
      {"pose not finite", nanPose, "not finite"},
      {"zero sphere", zeroSphere, "sphere radius"},
  };
  auto world = MakeWorld();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so that a message logged for an earlier definition cannot
    // satisfy this one.
    LogCapture log;
    EXPECT_TRUE(world->CreateBody(c.def).IsNull());
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
  }
  // A refused definition must not leave a half-made body behind in the count.
  EXPECT_EQ(world->BodyCount(), 0u);
}

TEST(PhysicsBodies, TriangleMeshCannotBeDynamic) {
  auto world = MakeWorld();
  BodyDef def = DefaultBodyDef();
  def.motion = BodyMotion::Dynamic;
  def.shape.type = ShapeType::TriangleMesh;
  def.shape.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  def.shape.indices = {0, 1, 2};
  LogCapture log;
  // Unlike a damaged definition this one still gives a body, but a kinematic one, with a warning.
  // Callers that ask for a dynamic mesh must expect it not to react to forces.
  BodyId id = world->CreateBody(def);
  ASSERT_FALSE(id.IsNull());
  EXPECT_TRUE(world->IsKinematic(id));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "triangle mesh"));
}

TEST(PhysicsBodies, StaleIdsAreHarmless) {
  auto world = MakeWorld();
  BodyId id = world->CreateBody(Dynamic(Box({1, 2, 3})));
  world->DestroyBody(id);
  // Destroying twice, and every setter after it, must do nothing. Reads through a stale id give
  // zero values, so a caller who needs to tell them from a body at the origin has to ask IsValid.
  world->DestroyBody(id);
  world->SetLinearVelocity(id, {1, 1, 1});
  world->MovePosition(id, {1, 1, 1});
  world->SetKinematic(id, true);
  world->Step(kDt);
  EXPECT_EQ(world->GetPosition(id), Vec3(0, 0, 0));
  EXPECT_EQ(world->GetUserData(id), 0u);
  EXPECT_EQ(world->BodyCount(), 0u);
  EXPECT_FALSE(world->IsValid(BodyId{}));
}

TEST(PhysicsBodies, ScaleResizesTheShape) {
  auto world = MakeWorld();
  BodyId id = world->CreateBody(Box({0, 0, 10}));
  RayQuery q = Ray({0, 0, 0}, {0, 0, 1}, 50);
  EXPECT_NEAR(world->RayCast(q)->distance, 9.5f, 1e-3f);
  // The half size 0.5 along z grows to 2, so the near face moves from 9.5 to 8. The scale is about
  // the body's centre, which stays at 10.
  world->SetScale(id, {1, 1, 4});
  EXPECT_NEAR(world->RayCast(q)->distance, 8.0f, 1e-3f);
  // A body grown from nothing must not break the world while its scale is zero.
  world->SetScale(id, {0, 0, 0});
  world->Step(kDt);
  // At full size the box would cover x = 0.2, so a miss shows that the zero scale took effect.
  EXPECT_FALSE(world->RayCast(Ray({0.2f, 0, 0}, {0, 0, 1}, 50)));
}

TEST(PhysicsBodies, SameRunGivesTheSameStateBitForBit) {
  auto run = [] {
    auto world = MakeWorld();
    std::vector<BodyId> ids;
    world->CreateBody(Box({0, -1, 0}, {20, 0.5f, 20}));
    for (int i = 0; i < 30; ++i) {
      // Boxes and spheres alternate and start at different heights, so they land at different
      // times and give the solver varied contacts.
      BodyDef def = Dynamic(
          i % 2 ? Box({i * 0.3f - 4, 1.0f + i, 0.1f * i}) : Sphere({0.2f * i, 2.0f + i, -1}), true);
      ids.push_back(world->CreateBody(def));
    }
    for (int i = 0; i < 200; ++i) world->Step(kDt);
    std::vector<float> state;
    for (BodyId id : ids) {
      Vec3 p = world->GetPosition(id);
      Quat r = world->GetRotation(id);
      // Seven floats per body, so first[1] is the height of the first body, a sphere that starts
      // at 2.
      state.insert(state.end(), {p.x, p.y, p.z, r.x, r.y, r.z, r.w});
    }
    return state;
  };
  std::vector<float> first = run();
  // The floats are compared without tolerance. A NaN in the state would fail too, as it is unequal
  // even to itself.
  EXPECT_EQ(first, run());
  // The bodies did fall and settle on the ground, so the runs did something.
  EXPECT_LT(first[1], 1.0f);
}

// A body that may turn only about the vertical keeps its tilt however long it spins, whatever
// its shape and however it was placed: nothing (not Bullet's gyroscopic term either) turns it
// about the locked axes.
TEST(PhysicsBodies, SpinningAboutTheOneFreeAxisKeepsTheTilt) {
  ShapeDef box;
  box.halfExtents = {1, 0.25f, 2};
  ShapeDef ball;
  ball.type = ShapeType::Sphere;
  ShapeDef capsule;
  capsule.type = ShapeType::Capsule;
  capsule.radius = 0.3f;
  capsule.height = 2;
  capsule.axis = 2;
  const struct {
    const char* name;
    ShapeDef shape;
  } cases[] = {{"box", box}, {"sphere", ball}, {"capsule", capsule}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = MakeWorld({0, 0, 0});
    BodyDef def = Dynamic(Box({0, 0, 0}));
    def.shape = c.shape;
    def.rotation = Quat::Euler(30, 0, 20);
    def.angularFactor = {0, 1, 0};
    BodyId id = world->CreateBody(def);
    // The y part of this vector is the cosine of the tilt. A turn about the vertical changes x and
    // z but not y.
    Vec3 up = def.rotation * Vec3::Up();
    for (int i = 0; i < 600; ++i) {
      // Renewed before every step so that damping cannot slow the spin: 600 steps of 1/60 s at 6
      // radians a second are 60 radians, more than nine full turns for an error to build up in.
      world->SetAngularVelocity(id, {0, 6, 0});
      world->Step(1.0f / 60);
    }
    Vec3 w = world->GetAngularVelocity(id);
    EXPECT_EQ(w.x, 0.0f);
    EXPECT_EQ(w.z, 0.0f);
    Vec3 nowUp = world->GetRotation(id) * Vec3::Up();
    // The tilt from the vertical is what it was; the spin only carries it round.
    EXPECT_NEAR(nowUp.y, up.y, 1e-5f);
  }
}

// A rotation read is kept until the body moves; every way of moving it shows at once, and a
// body made in a freed slot never reads its predecessor's.
TEST(PhysicsBodies, RotationReadsFollowEveryMove) {
  auto world = MakeWorld({0, 0, 0});
  auto near = [](Quat a, Quat b) { return Angle(a, b) < 0.01f; };
  BodyDef def = Dynamic(Box({0, 0, 0}));
  def.rotation = Quat::Euler(0, 30, 0);
  BodyId id = world->CreateBody(def);
  // Reading before and after each change matters: this read could leave a kept rotation behind,
  // which the next change has to replace.
  EXPECT_TRUE(near(world->GetRotation(id), def.rotation));
  world->SetRotation(id, Quat::Euler(0, 60, 0));
  EXPECT_TRUE(near(world->GetRotation(id), Quat::Euler(0, 60, 0)));
  world->SetPose(id, {1, 0, 0}, Quat::Euler(0, 90, 0));
  EXPECT_TRUE(near(world->GetRotation(id), Quat::Euler(0, 90, 0)));
  world->MoveRotation(id, Quat::Euler(0, 120, 0));
  world->Step(1.0f / 60);
  EXPECT_TRUE(near(world->GetRotation(id), Quat::Euler(0, 120, 0)));
  // Thirty steps of 1/60 s at half a turn a second add 90 degrees to the 120 reached above, hence
  // 210.
  for (int i = 0; i < 30; ++i) {
    world->SetAngularVelocity(id, {0, kPi, 0});  // half a turn a second
    world->Step(1.0f / 60);
  }
  // Angular damping takes a little of the quarter turn.
  EXPECT_LT(Angle(world->GetRotation(id), Quat::Euler(0, 210, 0)), 0.5f);

  world->DestroyBody(id);
  def.rotation = Quat::Euler(0, -45, 0);
  BodyId next = world->CreateBody(def);
  // Without the reuse of the slot the last check would prove nothing, so the test stops here if
  // the index differs.
  ASSERT_EQ(next.index, id.index);
  EXPECT_TRUE(near(world->GetRotation(next), def.rotation));
}
