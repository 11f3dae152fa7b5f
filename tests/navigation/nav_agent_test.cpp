/*
 * Sends boats across a flat sea with a square island at its centre and checks what the navigation
 * object reports about them: position, velocity, heading, remaining distance and arrival. Tests on
 * the fixture start from a mesh that is already built, while the NavAgentMesh tests create their
 * own navigation, some of them to control what happens around a build. An agent is added first,
 * gets a destination through its handle, and moves as time is stepped. Routes at z = -30 pass
 * clear of the island, whereas those along z = 0 have to go round it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "navigation/nav_test_world.h"
#include "platform/log/log.h"

namespace {

using engine::NavAgentParams;
using engine::Vec3;

class NavAgentTest : public ::testing::Test {
 protected:
  // Runs before each test on a fresh fixture object, so no agent carries over between tests. The
  // assertion is fatal: without a mesh the test body is skipped.
  void SetUp() override {
    nav_ = navtest::BuiltNavigation(navtest::SeaWithIsland());
    ASSERT_TRUE(nav_->HasMesh());
  }
  std::unique_ptr<engine::Navigation> nav_;
};

TEST_F(NavAgentTest, CrossesAroundTheIslandWithoutEnteringIt) {
  const Vec3 start{-30, 0, 0}, goal{30, 0, 0};
  auto id = nav_->AddAgent(start, navtest::Boat());
  ASSERT_TRUE(nav_->IsOnMesh(id));
  ASSERT_TRUE(nav_->SetDestination(id, goal));
  int samples = 0;
  float furthestFromAxis = 0;
  float t = navtest::RunUntil(
      *nav_, 40, [&] { return nav_->HasArrived(id); },
      [&] {
        Vec3 p = nav_->Position(id);
        ++samples;
        furthestFromAxis = std::max(furthestFromAxis, std::abs(p.z));
        // A fatal assertion inside a lambda returns from the lambda only, so after a failure the
        // run goes on and later samples can fail too.
        ASSERT_FALSE(navtest::InsideIsland(p)) << "at " << p.x << ", " << p.z;
      });
  EXPECT_TRUE(nav_->HasArrived(id)) << "after " << t << " s";
  EXPECT_LT(navtest::FlatDistance(nav_->Position(id), goal), 0.15f);
  EXPECT_LT(nav_->RemainingDistance(id), 0.15f);
  // It went round, not through: it must have passed the island's side.
  EXPECT_GT(furthestFromAxis, navtest::kIslandHalf);
  EXPECT_GT(samples, 60 * 10);  // 65 units at 6 per second takes more than ten seconds
}

TEST_F(NavAgentTest, RemainingDistanceFollowsThePathAndDecreases) {
  auto id = nav_->AddAgent({-30, 0, 0}, navtest::Boat());
  ASSERT_TRUE(nav_->SetDestination(id, {30, 0, 0}));
  // Measured along the way round the island from the start.
  const float planned = nav_->RemainingDistance(id);
  // The straight line is 60. A taut route by way of the cleared corners near (-10.6, 10.6) and
  // (10.6, 10.6) has legs of about 22.1, 21.2 and 22.1, or 65.4 in all, which falls between the
  // bounds.
  EXPECT_GT(planned, 62);
  EXPECT_LT(planned, 70);
  navtest::Run(*nav_, 0.5f);
  EXPECT_LT(nav_->RemainingDistance(id), planned);
  // Measured along the way round the island, longer than the straight line.
  EXPECT_GT(nav_->RemainingDistance(id), navtest::FlatDistance(nav_->Position(id), {30, 0, 0}) + 1);
  float last = nav_->RemainingDistance(id);
  int decreases = 0;
  while (!nav_->HasArrived(id) && decreases < 200) {
    navtest::Run(*nav_, 0.25f);
    float now = nav_->RemainingDistance(id);
    EXPECT_LT(now, last + 1e-3f);
    if (now < last) ++decreases;
    last = now;
  }
  EXPECT_TRUE(nav_->HasArrived(id));
  // At 6 per second the trip takes about eleven seconds, or some 44 quarter-second steps, so 20
  // leaves room and still shows that the value fell gradually.
  EXPECT_GT(decreases, 20);
}

TEST_F(NavAgentTest, StopHaltsAndResumeContinues) {
  const Vec3 goal{30, 0, -30};
  auto id = nav_->AddAgent({-30, 0, -30}, navtest::Boat());
  ASSERT_TRUE(nav_->SetDestination(id, goal));
  navtest::Run(*nav_, 2);
  nav_->SetStopped(id, true);
  EXPECT_TRUE(nav_->IsStopped(id));
  navtest::Run(*nav_, 1.5f);  // brakes from full speed within 0.6 s
  Vec3 held = nav_->Position(id);
  EXPECT_LT(nav_->Velocity(id).Length(), 0.05f);
  navtest::Run(*nav_, 3);
  EXPECT_LT(navtest::FlatDistance(nav_->Position(id), held), 0.01f);
  EXPECT_FALSE(nav_->HasArrived(id));
  // Stopping only pauses the trip: the destination stays set, which is why resuming below needs no
  // new SetDestination.
  ASSERT_TRUE(nav_->Destination(id).has_value());

  nav_->SetStopped(id, false);
  EXPECT_FALSE(nav_->IsStopped(id));
  navtest::Run(*nav_, 1);
  EXPECT_GT(navtest::FlatDistance(nav_->Position(id), held), 2);
  navtest::RunUntil(
      *nav_, 20, [&] { return nav_->HasArrived(id); }, [] {});
  EXPECT_LT(navtest::FlatDistance(nav_->Position(id), goal), 0.15f);
}

TEST_F(NavAgentTest, StoppedAgentIgnoresNewDestinationUntilResumed) {
  auto id = nav_->AddAgent({-30, 0, -30}, navtest::Boat());
  nav_->SetStopped(id, true);
  // The request succeeds while the agent is stopped and is kept; only the motion waits for the
  // resume.
  ASSERT_TRUE(nav_->SetDestination(id, {30, 0, -30}));
  navtest::Run(*nav_, 2);
  EXPECT_LT(navtest::FlatDistance(nav_->Position(id), {-30, 0, -30}), 0.01f);
  nav_->SetStopped(id, false);
  navtest::Run(*nav_, 2);
  EXPECT_GT(nav_->Position(id).x, -25);
}

// Takes the parameter through WithParamInterface because NavAgentTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class NavStoppingDistance : public NavAgentTest, public ::testing::WithParamInterface<float> {};

TEST_P(NavStoppingDistance, StopsThatFarShort) {
  const float stopping = GetParam();
  const Vec3 goal{30, 0, -30};
  NavAgentParams params = navtest::Boat();
  params.stoppingDistance = stopping;
  auto id = nav_->AddAgent({-30, 0, -30}, params);
  ASSERT_TRUE(nav_->SetDestination(id, goal));
  // The smallest distance over the whole run is kept, so a boat that overshoots and then drifts
  // back is still caught.
  float closest = 1e9f;
  navtest::RunUntil(
      *nav_, 20, [&] { return nav_->HasArrived(id); },
      [&] { closest = std::min(closest, navtest::FlatDistance(nav_->Position(id), goal)); });
  ASSERT_TRUE(nav_->HasArrived(id));
  navtest::Run(*nav_, 2);  // let it come to rest
  float rest = navtest::FlatDistance(nav_->Position(id), goal);
  closest = std::min(closest, rest);
  EXPECT_LT(nav_->Velocity(id).Length(), 0.05f);
  EXPECT_LE(rest, stopping + 0.15f);
  // For a stopping distance of 2 the boat must rest within 2.15 and not come nearer than 1.7 on
  // the way. For 0 this lower bound is -0.3 and cannot fail, so the upper bound does the work.
  EXPECT_GE(closest, stopping - 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Distances, NavStoppingDistance, ::testing::Values(0.0f, 0.5f, 2.0f, 5.0f));

TEST_F(NavAgentTest, HeadingTurnsTowardTheMotionAtTheAngularSpeed) {
  NavAgentParams params = navtest::Boat();
  params.angularSpeed = 90;
  auto id = nav_->AddAgent({-30, 0, -30}, params);
  ASSERT_FLOAT_EQ(nav_->Heading(id), 0);                // facing +z
  ASSERT_TRUE(nav_->SetDestination(id, {30, 0, -30}));  // along +x: heading 90
  float last = nav_->Heading(id);
  constexpr float kDt = 1.0f / 60.0f;
  for (int i = 0; i < 60; ++i) {
    nav_->Update(kDt);
    float now = nav_->Heading(id);
    // One step at 90 degrees per second may turn 1.5 degrees. The remainder call folds the
    // difference into -180 to 180, so a change from 359 to 1 counts as 2 and not as -358.
    EXPECT_LE(std::abs(std::remainder(now - last, 360.0f)), 90 * kDt + 1e-3f);
    last = now;
  }
  navtest::Run(*nav_, 1);
  EXPECT_NEAR(nav_->Heading(id), 90, 3);
}

TEST_F(NavAgentTest, SpeedAndAccelerationAreHonoured) {
  NavAgentParams params = navtest::Boat();
  params.speed = 4;
  params.acceleration = 2;
  auto id = nav_->AddAgent({-30, 0, -30}, params);
  ASSERT_TRUE(nav_->SetDestination(id, {30, 0, -30}));
  navtest::Run(*nav_, 0.5f);
  EXPECT_NEAR(nav_->Velocity(id).Length(), 1.0f, 0.15f);  // 0.5 s at 2 per second squared
  // The end condition below is never true, so all 5 s are run. Top speed needs 2 s at this
  // acceleration, and the 60 units to the goal take longer than the run, so the boat is sampled at
  // cruising speed.
  float top = 0;
  navtest::RunUntil(
      *nav_, 5, [] { return false; }, [&] { top = std::max(top, nav_->Velocity(id).Length()); });
  EXPECT_LE(top, 4.01f);
  EXPECT_GT(top, 3.9f);
}

TEST_F(NavAgentTest, ChasedDestinationIsReached) {
  // A destination moved a little every frame, as when following a boat.
  auto id = nav_->AddAgent({-30, 0, -30}, navtest::Boat());
  Vec3 target{20, 0, -40};
  ASSERT_TRUE(nav_->SetDestination(id, target));
  bool caught = false;
  navtest::RunUntil(
      *nav_, 30, [&] { return caught; },
      [&] {
        // The target moves 2 units per second against the boat's 6, so it can be caught as long as
        // the repeated SetDestination calls do not reset the boat's progress.
        target.z += 2.0f / 60.0f;
        ASSERT_TRUE(nav_->SetDestination(id, target));
        caught = navtest::FlatDistance(nav_->Position(id), target) < 1;
      });
  EXPECT_TRUE(caught);
}

TEST_F(NavAgentTest, UnreachableDestinationIsRefused) {
  auto id = nav_->AddAgent({-30, 0, -30}, navtest::Boat());
  // The island's middle and a point far outside the sea. For an agent on the mesh a refused
  // destination is dropped, unlike one given to an agent that is off the mesh, which the
  // NavAgentMesh tests show being kept.
  EXPECT_FALSE(nav_->SetDestination(id, {0, 0, 0}));
  EXPECT_FALSE(nav_->SetDestination(id, {300, 0, 0}));
  EXPECT_FALSE(nav_->Destination(id).has_value());
  EXPECT_EQ(nav_->RemainingDistance(id), 0);
}

TEST_F(NavAgentTest, ClearDestinationHolds) {
  auto id = nav_->AddAgent({-30, 0, -30}, navtest::Boat());
  ASSERT_TRUE(nav_->SetDestination(id, {30, 0, -30}));
  navtest::Run(*nav_, 1);
  nav_->ClearDestination(id);
  EXPECT_FALSE(nav_->Destination(id).has_value());
  navtest::Run(*nav_, 2);
  Vec3 held = nav_->Position(id);
  navtest::Run(*nav_, 1);
  EXPECT_LT(navtest::FlatDistance(nav_->Position(id), held), 0.01f);
  EXPECT_EQ(nav_->RemainingDistance(id), 0);
}

TEST_F(NavAgentTest, RemovedHandleStaysDeadWhenTheSlotIsReused) {
  auto a = nav_->AddAgent({-30, 0, -30}, navtest::Boat());
  nav_->RemoveAgent(a);
  EXPECT_FALSE(nav_->IsAlive(a));
  auto b = nav_->AddAgent({-20, 0, -30}, navtest::Boat());
  EXPECT_TRUE(nav_->IsAlive(b));
  // The freed slot is used again, so the index alone cannot tell the two handles apart. That they
  // still compare unequal shows that a handle carries more than its index, and this keeps the old
  // one dead.
  EXPECT_EQ(a.index, b.index);
  EXPECT_NE(a, b);
  EXPECT_FALSE(nav_->IsAlive(a));
  EXPECT_FALSE(nav_->SetDestination(a, {30, 0, -30}));
  nav_->RemoveAgent(a);  // a stale handle touches nothing
  EXPECT_TRUE(nav_->IsAlive(b));
  EXPECT_EQ(nav_->AgentCount(), 1);
  EXPECT_FALSE(engine::NavAgentId{}.IsValid());
}

TEST_F(NavAgentTest, ManyAgentsGrowTheCrowdAndKeepTheirPlaces) {
  std::vector<engine::NavAgentId> ids;
  // Ten to a row, 3 apart: i = 69 gives column 9 and row 6, so x = -18 and z = -27. The integer
  // division i / 10 picks the row, and the whole grid stays south of the island.
  for (int i = 0; i < 70; ++i) {
    ids.push_back(
        nav_->AddAgent({-45.0f + (i % 10) * 3, 0, -45.0f + (i / 10) * 3}, navtest::Boat()));
  }
  EXPECT_EQ(nav_->AgentCount(), 70);
  for (int i = 0; i < 70; ++i) {
    ASSERT_TRUE(nav_->IsOnMesh(ids[i])) << i;
    EXPECT_LT(navtest::FlatDistance(nav_->Position(ids[i]),
                                    {-45.0f + (i % 10) * 3, 0, -45.0f + (i / 10) * 3}),
              0.01f);
  }
  // The last agent stands at the grid corner nearest the goal, so no neighbour blocks its way.
  ASSERT_TRUE(nav_->SetDestination(ids[69], {40, 0, 40}));
  navtest::Run(*nav_, 1);
  EXPECT_GT(nav_->Velocity(ids[69]).Length(), 1);
}

TEST(NavAgentMesh, AgentWaitsOffTheMeshUntilABuildAndKeepsItsDestination) {
  auto nav = engine::CreateRecastNavigation();
  engine::LogCapture log;
  auto id = nav->AddAgent({-30, 0, -30}, navtest::Boat());
  EXPECT_TRUE(nav->IsAlive(id));
  EXPECT_FALSE(nav->IsOnMesh(id));
  // The call returns false because there is no mesh, yet the destination is remembered: after the
  // build below the boat sails there without being told again.
  EXPECT_FALSE(nav->SetDestination(id, {30, 0, -30}));
  navtest::Run(*nav, 1);
  EXPECT_EQ(nav->Position(id), Vec3(-30, 0, -30));

  ASSERT_TRUE(nav->Build(navtest::SeaWithIsland(), engine::DefaultNavBuildSettings()).ok);
  EXPECT_TRUE(nav->IsOnMesh(id));
  navtest::RunUntil(
      *nav, 20, [&] { return nav->HasArrived(id); }, [] {});
  EXPECT_LT(navtest::FlatDistance(nav->Position(id), {30, 0, -30}), 0.15f);
}

TEST(NavAgentMesh, AgentFarFromTheMeshWarnsOnceWhenSentAndCanBeWarpedOn) {
  auto nav = navtest::BuiltNavigation(navtest::SeaWithIsland());
  engine::LogCapture log;
  auto id = nav->AddAgent({0, 0, 0}, navtest::Boat());  // in the island's middle
  EXPECT_FALSE(nav->IsOnMesh(id));
  EXPECT_EQ(log.Count("is not on the mesh"), 0);
  EXPECT_FALSE(nav->SetDestination(id, {20, 0, 30}));
  EXPECT_FALSE(nav->SetDestination(id, {20, 0, 30}));
  EXPECT_EQ(log.Count("navigation: agent at (0.00, 0.00, 0.00) is not on the mesh"), 1);
  navtest::Run(*nav, 0.5f);
  EXPECT_EQ(nav->Position(id), Vec3(0, 0, 0));
  EXPECT_TRUE(nav->Warp(id, {20, 0, 20}));
  EXPECT_TRUE(nav->IsOnMesh(id));
  EXPECT_LT(navtest::FlatDistance(nav->Position(id), {20, 0, 20}), 0.01f);
  // The destination given while off the mesh is followed once on it.
  navtest::RunUntil(
      *nav, 10, [&] { return nav->HasArrived(id); }, [] {});
  EXPECT_LT(navtest::FlatDistance(nav->Position(id), {20, 0, 30}), 0.15f);
}

TEST(NavAgentMesh, RebuildCarriesAgentsOver) {
  auto nav = navtest::BuiltNavigation(navtest::SeaWithIsland());
  auto id = nav->AddAgent({-30, 0, -30}, navtest::Boat());
  ASSERT_TRUE(nav->SetDestination(id, {30, 0, -30}));
  navtest::Run(*nav, 1);
  Vec3 before = nav->Position(id);
  // The new map puts a reef across the agent's way.
  auto input = navtest::SeaWithIsland();
  // The box spans x 8 to 12 and z -45 to -15, right across the straight line at z = -30, so the
  // route planned before the build cannot be kept.
  input.obstacles.push_back(engine::NavObstacle::Box({10, 0, -30}, {2, 5, 15}));
  ASSERT_TRUE(nav->Build(input, engine::DefaultNavBuildSettings()).ok);
  EXPECT_TRUE(nav->IsOnMesh(id));
  EXPECT_LT(navtest::FlatDistance(nav->Position(id), before), 0.01f);
  navtest::RunUntil(
      *nav, 30, [&] { return nav->HasArrived(id); },
      [&] {
        Vec3 p = nav->Position(id);
        ASSERT_FALSE(std::abs(p.x - 10) < 2 && std::abs(p.z + 30) < 15);
      });
  EXPECT_TRUE(nav->HasArrived(id));
}

TEST(NavAgentMesh, InvalidTimeStepsMoveNothing) {
  auto nav = navtest::BuiltNavigation(navtest::SeaWithIsland());
  auto id = nav->AddAgent({-30, 0, -30}, navtest::Boat());
  ASSERT_TRUE(nav->SetDestination(id, {30, 0, -30}));
  nav->Update(0);
  nav->Update(-1);
  // NaN compares false with everything, so a plain check for dt <= 0 would let it through and
  // spoil the position.
  nav->Update(std::nanf(""));
  EXPECT_LT(navtest::FlatDistance(nav->Position(id), {-30, 0, -30}), 1e-4f);
  EXPECT_NEAR(nav->Position(id).y, 0, 0.05f);
}

}  // namespace
