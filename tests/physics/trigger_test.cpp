/*
 * Checks the enter and exit events a world reports when a body moves into or out of a trigger.
 * Scene sets up a trigger box and a fish outside it, and a test then moves the fish, calls Step
 * and reads TriggerEvents. That list covers the latest step only, so it has to be read after each
 * step whose events matter.
 */
#include <gtest/gtest.h>

#include "physics/physics_test_util.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kDt = 0.02f;

struct Counts {
  int enters = 0;
  int exits = 0;
};

// Counts the events of the last step for one trigger and one other body, ignoring other pairs.
// Totals over several steps have to be added up by the caller.
Counts Count(const PhysicsWorld& world, BodyId trigger, BodyId other) {
  Counts c;
  for (const TriggerEvent& e : world.TriggerEvents()) {
    if (e.trigger != trigger || e.other != other) continue;
    (e.kind == TriggerEvent::Kind::Enter ? c.enters : c.exits)++;
  }
  return c;
}

// The area reaches 2 from the origin and the fish has radius 0.5, so on the x axis they overlap
// while the fish centre is within 2.5. It starts at 10, well outside. Gravity is zero, so the fish
// moves only when a test moves it.
struct Scene {
  std::unique_ptr<PhysicsWorld> world = MakeWorld({0, 0, 0});
  BodyId area;
  BodyId fish;
  Scene(BodyMotion fishMotion = BodyMotion::Kinematic, int fishLayer = 11) {
    BodyDef areaDef = Box({0, 0, 0}, {2, 2, 2});
    areaDef.isTrigger = true;
    areaDef.userData = 77;
    area = world->CreateBody(areaDef);
    BodyDef fishDef = Sphere({10, 0, 0}, 0.5f, fishLayer);
    fishDef.motion = fishMotion;
    fishDef.useGravity = false;
    fishDef.userData = 42;
    fish = world->CreateBody(fishDef);
  }
};

}  // namespace

TEST(PhysicsTriggers, EnterAndExitAreReportedOnceEach) {
  for (BodyMotion motion : {BodyMotion::Kinematic, BodyMotion::Dynamic}) {
    SCOPED_TRACE(static_cast<int>(motion));
    Scene s(motion);
    Counts total;
    int enterStep = -1, exitStep = -1;
    // In at step 5, stays for ten steps, out at step 15.
    for (int step = 0; step < 25; ++step) {
      // The move is requested before the step of the same round, so the event is expected in that
      // very step and not one later.
      if (step == 5) s.world->MovePosition(s.fish, {0.5f, 0, 0});
      if (step == 15) s.world->MovePosition(s.fish, {-10, 0, 0});
      s.world->Step(kDt);
      Counts c = Count(*s.world, s.area, s.fish);
      if (c.enters) enterStep = step;
      if (c.exits) exitStep = step;
      total.enters += c.enters;
      total.exits += c.exits;
    }
    EXPECT_EQ(total.enters, 1);
    EXPECT_EQ(total.exits, 1);
    EXPECT_EQ(enterStep, 5);
    EXPECT_EQ(exitStep, 15);
  }
}

TEST(PhysicsTriggers, EventsCarryBothUserData) {
  Scene s;
  s.world->MovePosition(s.fish, {0, 0, 0});
  s.world->Step(kDt);
  auto events = s.world->TriggerEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, TriggerEvent::Kind::Enter);
  EXPECT_EQ(events[0].triggerUserData, 77u);
  EXPECT_EQ(events[0].otherUserData, 42u);
  // Events belong to one step only.
  s.world->Step(kDt);
  EXPECT_TRUE(s.world->TriggerEvents().empty());
}

TEST(PhysicsTriggers, DisablingOrDestroyingInsideEndsTheOverlap) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy);
    Scene s;
    s.world->MovePosition(s.fish, {0, 0, 0});
    s.world->Step(kDt);
    ASSERT_EQ(Count(*s.world, s.area, s.fish).enters, 1);
    if (destroy) {
      s.world->DestroyBody(s.fish);
    } else {
      s.world->SetEnabled(s.fish, false);
    }
    // The end of the overlap is read after the next step, not right after the call that caused it.
    s.world->Step(kDt);
    auto events = s.world->TriggerEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, TriggerEvent::Kind::Exit);
    // The exit still has to carry the user data of the fish, even when the body was destroyed
    // before the step that reports it.
    EXPECT_EQ(events[0].otherUserData, 42u);
    s.world->Step(kDt);
    EXPECT_TRUE(s.world->TriggerEvents().empty());
    if (!destroy) {
      // Back on inside the area: a fresh enter.
      s.world->SetEnabled(s.fish, true);
      s.world->Step(kDt);
      EXPECT_EQ(Count(*s.world, s.area, s.fish).enters, 1);
    }
  }
}

TEST(PhysicsTriggers, IgnoredLayersAndStaticPairsReportNothing) {
  {
    Scene s;
    PhysicsSettings settings = s.world->Settings();
    // The area is on layer 0, the default of Box, and the fish on layer 11. Both bodies already
    // exist when Configure runs, so the new matrix has to apply to them too.
    settings.matrix.SetCollides(0, 11, false);
    s.world->Configure(settings);
    s.world->MovePosition(s.fish, {0, 0, 0});
    for (int i = 0; i < 3; ++i) {
      s.world->Step(kDt);
      EXPECT_TRUE(s.world->TriggerEvents().empty());
    }
  }
  {
    // Neither body can move, as with two scenery colliders.
    Scene s(BodyMotion::Static);
    s.world->SetPosition(s.fish, {0, 0, 0});
    s.world->Step(kDt);
    EXPECT_TRUE(s.world->TriggerEvents().empty());
  }
}

TEST(PhysicsTriggers, TriggersDoNotPush) {
  Scene s(BodyMotion::Dynamic);
  // Setting the velocity again before each step keeps it constant. Forty steps of 0.02 at speed 10
  // cover 8, taking the fish from x = 10 to 2. It touches the area at 2.5, so a trigger that
  // pushed back would leave it short of that.
  for (int i = 0; i < 40; ++i) {
    s.world->SetLinearVelocity(s.fish, {-10, 0, 0});
    s.world->Step(kDt);
  }
  EXPECT_NEAR(s.world->GetPosition(s.fish).x, 10 - 40 * kDt * 10, 1e-3f);
}
