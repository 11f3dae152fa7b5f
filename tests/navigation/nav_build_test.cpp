/*
 * Checks building: how area names get ids, how a box obstacle is shaped, and what Build returns,
 * logs and leaves in place when it succeeds or fails. Good builds are probed with NearestPoint at
 * a reach of 0.1, so a hit means that practically that very spot is walkable. The failure cases
 * share one test body: each spoils a valid input or its settings, and the mesh built earlier must
 * go on answering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "navigation/nav_test_world.h"
#include "platform/log/log.h"

namespace {

using engine::NavBuildInput;
using engine::NavObstacle;
using engine::NavSurface;
using engine::Vec3;

TEST(NavAreaTable, MapIsIdOneAndNamesGetTheNextFreeIds) {
  engine::NavAreaTable table;
  EXPECT_EQ(table.Find("Map"), 1);
  EXPECT_EQ(table.Register("Map"), 1);
  EXPECT_EQ(table.Register("Dock"), 2);
  EXPECT_EQ(table.Register("Dock"), 2);
  EXPECT_EQ(table.Name(2), "Dock");
  // Id 0 belongs to no area, and 3 has not been given out yet; both read as an empty name.
  EXPECT_EQ(table.Name(0), "");
  EXPECT_EQ(table.Name(3), "");
  EXPECT_FALSE(table.Find("Reef").has_value());
  EXPECT_FALSE(table.Register("").has_value());
  // The refused empty name used up no id, so the next is still 3. Ids start at 1, so the last one
  // handed out equals the area count.
  for (int i = 3; i <= engine::kMaxNavAreas; ++i) {
    EXPECT_EQ(table.Register("Area" + std::to_string(i)), i);
  }
  EXPECT_FALSE(table.Register("OneTooMany").has_value());
  EXPECT_EQ(table.Count(), engine::kMaxNavAreas);
}

TEST(NavObstacle, BoxTurnsByHeading) {
  // A long box turned to heading 90 lies along x.
  NavObstacle o = NavObstacle::Box({5, 0, 0}, {1, 2, 4}, 90);
  ASSERT_EQ(o.footprint.size(), 4u);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (auto p : o.footprint) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    // Footprint corners are two-dimensional, and their y holds the world z.
    minZ = std::min(minZ, p.y), maxZ = std::max(maxZ, p.y);
  }
  // The half extents are 1 along x and 4 along z. A quarter turn swaps them, giving x from 5 - 4
  // to 5 + 4 and z from -1 to 1; the tolerance takes up rounding in the rotation.
  EXPECT_NEAR(minX, 1, 1e-4);
  EXPECT_NEAR(maxX, 9, 1e-4);
  EXPECT_NEAR(minZ, -1, 1e-4);
  EXPECT_NEAR(maxZ, 1, 1e-4);
  EXPECT_FLOAT_EQ(o.minY, -2);
  EXPECT_FLOAT_EQ(o.maxY, 2);
}

TEST(NavBuild, SeaWithIslandBuildsAndCutsTheFootprintOut) {
  auto nav = engine::CreateRecastNavigation();
  engine::LogCapture log;
  auto result = nav->Build(navtest::SeaWithIsland(), engine::DefaultNavBuildSettings());
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.error.empty());
  EXPECT_GT(result.polygonCount, 0);
  EXPECT_TRUE(nav->HasMesh());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "navigation: built a mesh of"));
  // Open sea is on the mesh; the island's middle and a point just inside its edge are not.
  EXPECT_TRUE(nav->NearestPoint({30, 0, 30}, 0.1f, "Map").has_value());
  EXPECT_FALSE(nav->NearestPoint({0, 0, 0}, 0.1f, "Map").has_value());
  // The mesh ends about 0.6 outside the island's edge at 10, so from 9.5 the nearest walkable
  // point is about 1.1 away, well beyond the reach of 0.1.
  EXPECT_FALSE(nav->NearestPoint({9.5f, 0, 0}, 0.1f, "Map").has_value());
}

TEST(NavBuild, SurfaceWindingDoesNotMatter) {
  NavSurface sea = navtest::Sea();
  // Swapping two corners of each triangle reverses its winding, which flips the direction of its
  // computed normal.
  for (size_t i = 0; i < sea.indices.size(); i += 3)
    std::swap(sea.indices[i + 1], sea.indices[i + 2]);
  NavBuildInput input;
  input.surfaces.push_back(sea);
  auto nav = engine::CreateRecastNavigation();
  ASSERT_TRUE(nav->Build(input, engine::DefaultNavBuildSettings()).ok);
  EXPECT_TRUE(nav->NearestPoint({0, 0, 0}, 0.1f, "Map").has_value());
}

struct BadBuild {
  const char* name;
  // Changes the valid sea input or the default settings in place so that Build must fail. The
  // error below is a part of the expected message, not the whole of it.
  std::function<void(NavBuildInput&, engine::NavBuildSettings&)> spoil;
  const char* error;
  friend void PrintTo(const BadBuild& b, std::ostream* os) { *os << b.name; }
};

class NavBuildFailure : public ::testing::TestWithParam<BadBuild> {};

TEST_P(NavBuildFailure, ReportsTheReasonAndKeepsThePreviousMesh) {
  const BadBuild& bad = GetParam();
  auto nav = navtest::BuiltNavigation(navtest::SeaWithIsland());
  ASSERT_TRUE(nav->HasMesh());
  // The new input is the sea without the island. If the failed build replaced the mesh anyway, the
  // origin would become walkable and the last check would fail.
  NavBuildInput input;
  input.surfaces.push_back(navtest::Sea());
  engine::NavBuildSettings settings = engine::DefaultNavBuildSettings();
  bad.spoil(input, settings);

  engine::LogCapture log;
  auto result = nav->Build(input, settings);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(static_cast<bool>(result));
  EXPECT_NE(result.error.find(bad.error), std::string::npos) << result.error;
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, bad.error));
  EXPECT_TRUE(nav->HasMesh());
  // The old mesh, island and all, still answers.
  EXPECT_TRUE(nav->NearestPoint({30, 0, 30}, 0.1f, "Map").has_value());
  EXPECT_FALSE(nav->NearestPoint({0, 0, 0}, 0.1f, "Map").has_value());
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, NavBuildFailure,
    ::testing::Values(
        BadBuild{"Empty", [](auto& in, auto&) { in.surfaces.clear(); }, "no walkable triangles"},
        BadBuild{
            "OnlyWalls",
            [](auto& in, auto&) {
              // A triangle standing upright in the x-y plane: it has area, but is far too steep to
              // walk on.
              in.surfaces = {NavSurface{"Map", {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {0, 1, 2}}};
            },
            "no walkable triangles"},
        BadBuild{"DegenerateTriangles",
                 [](auto& in, auto&) {
                   in.surfaces = {NavSurface{"Map", {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}, {0, 1, 2}}};
                 },
                 "no walkable triangles"},
        BadBuild{"IndexOutOfRange", [](auto& in, auto&) { in.surfaces[0].indices[4] = 9; },
                 "surface 0 has index 9 out of range"},
        BadBuild{"IndexCount", [](auto& in, auto&) { in.surfaces[0].indices.pop_back(); },
                 "not divisible by 3"},
        BadBuild{"NaNVertex", [](auto& in, auto&) { in.surfaces[0].vertices[2].y = kNaN; },
                 "surface 0 has a vertex that is not a number"},
        BadBuild{
            "FlatLine",
            [](auto& in, auto&) {
              in.surfaces = {NavSurface{"Map", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {0, 1, 2}}};
            },
            "no walkable triangles"},
        BadBuild{"EverythingCutOut",
                 [](auto& in, auto&) {
                   in.obstacles = {NavObstacle::Box({0, 0, 0}, {60, 5, 60})};
                 },
                 "nothing walkable is left"},
        BadBuild{"ObstacleNotConvex",
                 [](auto& in, auto&) {
                   // The corner (1, 1) lies inside the line from (10, 0) to (0, 10) and dents the
                   // outline.
                   in.obstacles = {NavObstacle{{{0, 0}, {10, 0}, {1, 1}, {0, 10}}, -1, 1}};
                 },
                 "obstacle 0 footprint is not convex"},
        BadBuild{"ObstacleTooFewCorners",
                 [](auto& in, auto&) {
                   in.obstacles = {NavObstacle{{{0, 0}, {10, 0}}, -1, 1}};
                 },
                 "obstacle 0 needs at least 3 footprint corners"},
        BadBuild{"ObstacleHeights",
                 [](auto& in, auto&) {
                   in.obstacles = {NavObstacle::Box({0, 0, 0}, {5, 1, 5})};
                   // The box gave a range of -1 to 1, so a bottom of 3 lies above its top.
                   in.obstacles[0].minY = 3;
                 },
                 "obstacle 0 has an empty or invalid height range"},
        BadBuild{"ZeroCellSize", [](auto&, auto& s) { s.cellSize = 0; },
                 "cellSize must be positive"},
        BadBuild{"SteepSlopeSetting", [](auto&, auto& s) { s.agentMaxSlope = 90; },
                 "agentMaxSlope"},
        BadBuild{"HugeExtent",
                 [](auto& in, auto&) {
                   in.surfaces = {NavSurface::Quad({0, 0, 0}, {1e7f, 1e7f})};
                 },
                 "too many for one mesh"},
        BadBuild{"TooManyAreas",
                 [](auto& in, auto&) {
                   // One zone more than the table holds, on top of the Map area already in the
                   // input. The quads are 20 apart and 10 wide, so they do not touch.
                   for (int i = 0; i < engine::kMaxNavAreas + 1; ++i) {
                     in.surfaces.push_back(NavSurface::Quad({200.0f + 20 * i, 0, 0}, {10, 10}, 0,
                                                            "Zone" + std::to_string(i)));
                   }
                 },
                 "areas are taken"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavBuild, FailureWithoutAnyMeshLeavesQueriesEmpty) {
  auto nav = engine::CreateRecastNavigation();
  engine::LogCapture log;
  // This navigation has not had a mesh before, so there is no older one to fall back on and the
  // queries must return nothing.
  EXPECT_FALSE(nav->Build({}, engine::DefaultNavBuildSettings()).ok);
  EXPECT_FALSE(nav->HasMesh());
  EXPECT_FALSE(nav->NearestPoint({0, 0, 0}, 10, "Map").has_value());
  EXPECT_FALSE(nav->FindPath({0, 0, 0}, {1, 0, 1}).has_value());
}

}  // namespace
