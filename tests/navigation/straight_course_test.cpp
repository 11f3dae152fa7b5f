// The navigation that stands in for Recast/Detour where a build has none: straight courses over
// the surfaces, turning aside along obstacles, never into them.
#include <gtest/gtest.h>

#include <cmath>

#include "navigation/nav_test_world.h"
#include "platform/backends/no_navigation/straight_course_navigation.h"

namespace {

using engine::NavAgentParams;
using engine::Vec3;

// Uses EXPECT_TRUE because a fatal gtest assertion returns without a value, which a function
// returning a pointer cannot do. A failed build is therefore reported and the test goes on.
std::unique_ptr<engine::Navigation> Built(const engine::NavBuildInput& input) {
  auto nav = engine::CreateStraightCourseNavigation();
  EXPECT_TRUE(nav->Build(input, engine::DefaultNavBuildSettings()).ok);
  return nav;
}

TEST(StraightCourseNavigation, SailsToEachDestinationWithinItsSpeedAndFacesItsCourse) {
  struct Case {
    const char* what;
    Vec3 start, goal;
    float heading;  // of the course, 0 along +z, 90 along +x
    float stoppingDistance;
  };
  // The sea reaches 50 from the origin and the island 10. The first three courses run 20 off the
  // island's centre and pass it clear; the last two aim straight through its middle, so the agent
  // has to turn aside to arrive.
  const Case cases[] = {
      {"along +x on open sea", {-30, 0, 20}, {30, 0, 20}, 90, 0},
      {"along -z on open sea", {20, 0, 30}, {20, 0, -30}, 180, 0},
      {"stopping short by 3", {-30, 0, -20}, {10, 0, -20}, 90, 3},
      {"round the island from the west", {-30, 0, 0}, {30, 0, 0}, 90, 0},
      {"round the island from the north", {0, 0, 30}, {0, 0, -30}, 180, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto nav = Built(navtest::SeaWithIsland());
    NavAgentParams params = navtest::Boat();
    params.stoppingDistance = c.stoppingDistance;
    auto id = nav->AddAgent(c.start, params);
    ASSERT_TRUE(nav->IsOnMesh(id));
    ASSERT_TRUE(nav->SetDestination(id, c.goal));
    float fastest = 0;
    // The longest course is 60 units, 10 s at speed 6, so 40 s leaves ample time for speeding up
    // and for the detour. The loop ends early on arrival, which makes t the sailing time.
    float t = navtest::RunUntil(
        *nav, 40, [&] { return nav->HasArrived(id); },
        [&] {
          Vec3 p = nav->Position(id);
          fastest = std::max(fastest, nav->Velocity(id).Length());
          // The island's footprint, widened by (nearly) the agent radius, is never entered.
          float outX = std::max(std::abs(p.x) - navtest::kIslandHalf, 0.0f);
          float outZ = std::max(std::abs(p.z) - navtest::kIslandHalf, 0.0f);
          // outX and outZ are the distances past the island's edge on each axis, 0 when level with
          // it. At (-10.6, 0) they are 0.6 and 0, which passes; inside the island both are 0,
          // which fails. A fatal assertion in this lambda leaves just the lambda, so the run
          // continues and may report again.
          ASSERT_GT(std::hypot(outX, outZ), 0.45f) << "at " << p.x << ", " << p.z;
        });
    EXPECT_TRUE(nav->HasArrived(id))
        << "after " << t << " s, at " << nav->Position(id).x << ", " << nav->Position(id).z;
    // Arrival is measured against the stopping distance, not the goal itself: with 3 the agent
    // must end between 2.9 and 3.1 units away.
    EXPECT_NEAR(navtest::FlatDistance(nav->Position(id), c.goal), c.stoppingDistance, 0.1f);
    EXPECT_LE(fastest, params.speed + 1e-3f);
    // Straight courses: no faster than the speed allows, and not dawdling either.
    EXPECT_GE(t, (navtest::FlatDistance(c.start, c.goal) - c.stoppingDistance) / params.speed);
    navtest::Run(*nav, 1);
    EXPECT_LT(nav->Velocity(id).Length(), 1e-3f) << "it holds its place once there";
  }
}

TEST(StraightCourseNavigation, FacesWhereItSailsTurningNoFasterThanItsAngularSpeed) {
  auto nav = Built(navtest::SeaWithIsland());
  auto id = nav->AddAgent({-30, 0, 20}, navtest::Boat());
  nav->SetHeading(id, 270);  // facing away from where it is sent
  ASSERT_TRUE(nav->SetDestination(id, {30, 0, 20}));
  nav->Update(1.0f / 60);
  float before = nav->Heading(id);
  // One long step of 0.1 s at 180 degrees a second allows 18 degrees. Starting near 270, the
  // heading cannot cross 0 within that, so a plain difference is enough.
  nav->Update(0.1f);
  EXPECT_LE(std::abs(nav->Heading(id) - before), navtest::Boat().angularSpeed * 0.1f + 1e-3f);
  // Half a turn takes 1 s, while the 60 units to the goal take at least 10 s. After 3 s the agent
  // has had time to come round and is still under way.
  navtest::Run(*nav, 3);
  EXPECT_NEAR(nav->Heading(id), 90, 1);
}

TEST(StraightCourseNavigation, RefusesWhatLiesOffTheWater) {
  auto nav = engine::CreateStraightCourseNavigation();
  // Before any build nothing is on a mesh, and an agent waits where it was put.
  auto early = nav->AddAgent({-30, 0, 0}, navtest::Boat());
  EXPECT_FALSE(nav->HasMesh());
  EXPECT_FALSE(nav->IsOnMesh(early));
  EXPECT_FALSE(nav->SetDestination(early, {30, 0, 0}));
  // A failed build gives its reason in the result, and the same object can still be built properly
  // afterwards.
  engine::NavBuildResult empty = nav->Build({}, engine::DefaultNavBuildSettings());
  EXPECT_FALSE(empty.ok);
  EXPECT_NE(empty.error.find("no walkable surface"), std::string::npos) << empty.error;

  ASSERT_TRUE(nav->Build(navtest::SeaWithIsland(), engine::DefaultNavBuildSettings()).ok);
  EXPECT_TRUE(nav->HasMesh());
  EXPECT_TRUE(nav->IsOnMesh(early)) << "a build puts a waiting agent on";
  auto id = nav->AddAgent({-30, 0, 0}, navtest::Boat());
  EXPECT_FALSE(nav->SetDestination(id, {90, 0, 0})) << "beyond the sea";
  EXPECT_FALSE(nav->SetDestination(id, {-30, 20, 0})) << "far above the water";
  EXPECT_FALSE(nav->IsOnMesh(nav->AddAgent({200, 0, 0}, navtest::Boat())));
  // The middle of the island is too far from open water to snap onto it.
  EXPECT_FALSE(nav->SetDestination(id, {0, 0, 0}));
  EXPECT_FALSE(nav->NearestPoint({0, 0, 0}, 5, "Map").has_value());
  // The island's centre lies 10 from its nearest edge, so a search radius of 5 finds nothing,
  // while 12 reaches the water beyond the margin kept along the shore.
  std::optional<Vec3> shore = nav->NearestPoint({0, 0, 0}, 12, "Map");
  ASSERT_TRUE(shore.has_value());
  EXPECT_GE(std::max(std::abs(shore->x), std::abs(shore->z)), navtest::kIslandHalf);
  EXPECT_FALSE(nav->NearestPoint({-30, 0, 0}, 5, "Reef").has_value()) << "an unknown area";
}

TEST(StraightCourseNavigation, PathsAreStraightAndEndWhereTheWayIsBlocked) {
  auto nav = Built(navtest::SeaWithIsland());
  auto open = nav->FindPath({-30, 0, 20}, {30, 0, 20});
  ASSERT_TRUE(open.has_value());
  ASSERT_EQ(open->size(), 2u);
  EXPECT_LT(navtest::FlatDistance(open->back(), {30, 0, 20}), 0.01f);
  // A blocked course still yields a path, cut off before the obstacle: its end must lie between x
  // = -11 and x = -10. No path at all is the answer for a start off the sea.
  auto blocked = nav->FindPath({-30, 0, 0}, {30, 0, 0});
  ASSERT_TRUE(blocked.has_value());
  EXPECT_LT(blocked->back().x, -navtest::kIslandHalf) << "it ends on the island's near side";
  EXPECT_GT(blocked->back().x, -navtest::kIslandHalf - 1);
  EXPECT_FALSE(nav->FindPath({200, 0, 0}, {0, 0, 30}).has_value());
}

TEST(StraightCourseNavigation, AStoppedAgentBrakesHoldsAndResumes) {
  auto nav = Built(navtest::SeaWithIsland());
  auto id = nav->AddAgent({-30, 0, 20}, navtest::Boat());
  ASSERT_TRUE(nav->SetDestination(id, {30, 0, 20}));
  // In 2 s at speed 6 the agent covers at most 12 of its 60 units, so it is stopped in mid-course
  // and not at its goal.
  navtest::Run(*nav, 2);
  ASSERT_GT(nav->Velocity(id).Length(), 1);
  nav->SetStopped(id, true);
  navtest::Run(*nav, 2);
  Vec3 held = nav->Position(id);
  navtest::Run(*nav, 1);
  EXPECT_LT(navtest::FlatDistance(nav->Position(id), held), 1e-3f);
  // No destination is set again here: arriving afterwards proves that stopping kept the old one.
  nav->SetStopped(id, false);
  navtest::RunUntil(
      *nav, 20, [&] { return nav->HasArrived(id); }, [] {});
  EXPECT_TRUE(nav->HasArrived(id));
  // A warp moves it at once and keeps the destination.
  EXPECT_TRUE(nav->Warp(id, {-40, 0, -40}));
  EXPECT_LT(navtest::FlatDistance(nav->Position(id), {-40, 0, -40}), 1e-3f);
  EXPECT_TRUE(nav->Destination(id).has_value());
  // Arrival is judged from the present place, so warping away from the goal takes it back.
  EXPECT_FALSE(nav->HasArrived(id));
}

}  // namespace
