#include <gtest/gtest.h>

#include "navigation/nav_test_world.h"

namespace {

using engine::Vec3;

// The sea of the island map with a dock of its own area joined to its east side.
engine::NavBuildInput SeaIslandAndDock() {
  auto input = navtest::SeaWithIsland();
  input.surfaces.push_back(engine::NavSurface::Quad({55, 0, 0}, {10, 10}, 0, "Dock"));
  return input;
}

struct NearCase {
  const char* name;
  Vec3 pos;
  float distance;
  const char* area;
  bool found;
  // When found: where the point must lie (x and z within `tolerance`).
  Vec3 expect;
  float tolerance;
  friend void PrintTo(const NearCase& c, std::ostream* os) { *os << c.name; }
};

class NavNearestPoint : public ::testing::TestWithParam<NearCase> {
 protected:
  static void SetUpTestSuite() { nav_ = navtest::BuiltNavigation(SeaIslandAndDock()).release(); }
  static void TearDownTestSuite() {
    delete nav_;
    nav_ = nullptr;
  }
  static engine::Navigation* nav_;
};
engine::Navigation* NavNearestPoint::nav_ = nullptr;

TEST_P(NavNearestPoint, HonoursAreaAndDistance) {
  const NearCase& c = GetParam();
  ASSERT_TRUE(nav_->HasMesh());
  auto p = nav_->NearestPoint(c.pos, c.distance, c.area);
  ASSERT_EQ(p.has_value(), c.found);
  if (!p) return;
  EXPECT_LE(engine::Distance(*p, c.pos), c.distance + 1e-4f);
  EXPECT_NEAR(p->x, c.expect.x, c.tolerance);
  EXPECT_NEAR(p->z, c.expect.z, c.tolerance);
  EXPECT_NEAR(p->y, 0, 0.3f);
  EXPECT_FALSE(navtest::InsideIsland(*p));
}

// The mesh keeps an agent radius (0.5, rounded up to whole cells of 0.3) from the island, whose
// edge is at 10: the shore lies at about 10.6.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavNearestPoint,
    ::testing::Values(
        NearCase{"OnTheMeshGivesItself", {30, 0, -20}, 1, "Map", true, {30, 0, -20}, 1e-3f},
        NearCase{"InsideIslandSnapsToEastShore", {8, 0, 0}, 4, "Map", true, {10.6f, 0, 0}, 0.35f},
        NearCase{
            "InsideIslandSnapsToSouthShore", {2, 0, -8.5f}, 3, "Map", true, {2, 0, -10.6f}, 0.35f},
        NearCase{"IslandMiddleBeyondDistance", {0, 0, 0}, 5, "Map", false, {}, 0},
        NearCase{"JustShortOfTheShore", {8, 0, 0}, 2, "Map", false, {}, 0},
        NearCase{"HighAboveTheSea", {20, 6, 20}, 5, "Map", false, {}, 0},
        NearCase{"AboveTheSeaWithinDistance", {20, 3, 20}, 5, "Map", true, {20, 0, 20}, 1e-3f},
        // Out past the corner of the sea: the search box reaches the mesh, the true distance
        // (about 2.5) does not.
        NearCase{"CornerBeyondTrueDistance", {-51.2f, 0, -51.2f}, 2, "Map", false, {}, 0},
        NearCase{"CornerWithinTrueDistance",
                 {-51.2f, 0, -51.2f},
                 3.5f,
                 "Map",
                 true,
                 {-49.4f, 0, -49.4f},
                 0.6f},
        NearCase{"OtherAreaBeyondDistance", {45, 0, 0}, 3, "Dock", false, {}, 0},
        NearCase{"OtherAreaWithinDistance", {45, 0, 0}, 7, "Dock", true, {50, 0, 0}, 0.35f},
        NearCase{"DockPointIsNotMap", {56, 0, 0}, 3, "Map", false, {}, 0},
        NearCase{"UnknownArea", {30, 0, 30}, 10, "Reef", false, {}, 0},
        NearCase{"NegativeDistance", {30, 0, 30}, -1, "Map", false, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavPath, GoesAroundTheIsland) {
  auto nav = navtest::BuiltNavigation(navtest::SeaWithIsland());
  auto path = nav->FindPath({-30, 0, 0}, {30, 0, 0});
  ASSERT_TRUE(path.has_value());
  ASSERT_GE(path->size(), 3u);
  EXPECT_NEAR(path->front().x, -30, 0.3f);
  EXPECT_NEAR(path->back().x, 30, 0.3f);
  float length = 0;
  for (size_t i = 1; i < path->size(); ++i) {
    length += engine::Distance((*path)[i - 1], (*path)[i]);
    // Every leg keeps clear of the footprint: check points along it.
    for (float t = 0; t <= 1; t += 0.05f) {
      EXPECT_FALSE(navtest::InsideIsland(engine::Lerp((*path)[i - 1], (*path)[i], t)));
    }
  }
  EXPECT_GT(length, 62);
  EXPECT_LT(length, 70);
}

TEST(NavPath, OffMeshEndGivesNothing) {
  auto nav = navtest::BuiltNavigation(navtest::SeaWithIsland());
  EXPECT_FALSE(nav->FindPath({-30, 0, 0}, {200, 0, 0}).has_value());
  EXPECT_FALSE(nav->FindPath({0, 0, 0}, {30, 0, 0}).has_value());
}

}  // namespace
