#include "core/my_bezier.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/log/log.h"

namespace {

using engine::Vec3;
using Points = std::vector<Vec3>;

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(MyBezierTest, ControlPointsMirrorTheEnds) {
  const Points path = {{0, 0, 0}, {1, 0, 0}, {3, 2, 0}};
  const Points c = MyBezier::PathControlPointGenerator(path);
  ASSERT_EQ(c.size(), 5u);
  ExpectNear(c[0], {-1, 0, 0}, "mirrored start");
  ExpectNear(c[1], path[0], "first");
  ExpectNear(c[3], path[2], "last");
  ExpectNear(c[4], {5, 4, 0}, "mirrored end");
}

TEST(MyBezierTest, ClosedPathWrapsAround) {
  const Points loop = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0}};
  const Points c = MyBezier::PathControlPointGenerator(loop);
  ASSERT_EQ(c.size(), 6u);
  ExpectNear(c[0], loop[2], "start takes the point before the end");
  ExpectNear(c[5], loop[1], "end takes the point after the start");
  // Within the vector tolerance still counts as closed.
  Points nearly = loop;
  nearly[3] = {1e-6f, 0, 0};
  ExpectNear(MyBezier::PathControlPointGenerator(nearly)[0], loop[2], "nearly closed");
  // The curve then leaves and returns with the same tangent (central differences).
  const float h = 1e-3f;
  const Vec3 leave = (MyBezier::Interp(c, h) - MyBezier::Interp(c, -h)) / (2 * h);
  const Vec3 arrive = (MyBezier::Interp(c, 1 + h) - MyBezier::Interp(c, 1 - h)) / (2 * h);
  EXPECT_NEAR(leave.x, arrive.x, 1e-2f);
  EXPECT_NEAR(leave.z, arrive.z, 1e-2f);
  // An open path with the same points would not close smoothly.
  Points open = loop;
  open[3] = {0, 0, 0.5f};
  const Points oc = MyBezier::PathControlPointGenerator(open);
  ExpectNear(oc[0], loop[0] + (loop[0] - loop[1]), "open start mirrors");
}

TEST(MyBezierTest, InterpRunsFromSecondToSecondToLastPoint) {
  const Points pos = {{-1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  ExpectNear(MyBezier::Interp(pos, 0.0f), pos[1], "t = 0");
  ExpectNear(MyBezier::Interp(pos, 1.0f), pos[4], "t = 1 ends at the second-to-last point");
  // Section joins pass through the points: t = 1/3 is pos[2] for three sections.
  ExpectNear(MyBezier::Interp(pos, 1.0f / 3.0f), pos[2], "join");
  // Beyond 1 the last section extrapolates; below 0 the first one does.
  EXPECT_GT(MyBezier::Interp(pos, 1.2f).x, pos[4].x);
  EXPECT_LT(MyBezier::Interp(pos, -0.2f).x, pos[1].x);
}

TEST(MyBezierTest, ThreePointTrackHasTenPointsFromFirstToLast) {
  const Points track = {{0, 0, 0}, {2, 3, 0}, {4, 0, 1}};
  const Points t = MyBezier::GetTrackPoint(track);
  ASSERT_EQ(t.size(), 10u);
  EXPECT_EQ(t.front(), track[0]);
  EXPECT_EQ(t.back(), track[2]);
  // Every third sample lands on a supplied point; k = 9 samples over two sections.
  const Points c = MyBezier::PathControlPointGenerator(track);
  for (int i = 1; i < 9; ++i) ExpectNear(t[i], MyBezier::Interp(c, i / 9.0f), "sample");
  // The middle point is passed through half way.
  ExpectNear(MyBezier::Interp(c, 0.5f), track[1], "middle");
  EXPECT_GT(t[4].y, 2.5f);
}

TEST(MyBezierTest, TrackSizesFollowBaseCount) {
  for (size_t n : {2u, 4u, 7u}) {
    Points track;
    for (size_t i = 0; i < n; ++i) track.push_back({float(i), float(i % 2), 0});
    EXPECT_EQ(MyBezier::GetTrackPoint(track).size(), n * 3 + 1) << n;
  }
}

TEST(MyBezierTest, TooFewPointsAreLoggedNotFatal) {
  engine::LogCapture log;
  EXPECT_TRUE(MyBezier::GetTrackPoint({}).empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MyBezier: a track needs at least 1 point"));
  const Points single = MyBezier::GetTrackPoint({{1, 2, 3}});
  EXPECT_EQ(single, Points(4, Vec3{1, 2, 3}));
  EXPECT_EQ(MyBezier::PathControlPointGenerator({{1, 2, 3}}), Points(3, Vec3{1, 2, 3}));
  EXPECT_EQ(MyBezier::Interp({{1, 1, 1}, {2, 2, 2}}, 0.5f), (Vec3{2, 2, 2}));
  EXPECT_EQ(MyBezier::Interp({}, 0.5f), Vec3{});
  EXPECT_GE(log.Count("MyBezier:"), 4);
}

}  // namespace
