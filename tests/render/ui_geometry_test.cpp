/*
 * Checks which part of a UI quad a partial fill shows and how fractions of the quad map to screen
 * and texture positions. UiFillFan returns corners as fractions from 0 to 1, forming triangles
 * that share the first corner. The table of cases compares the visible area, and since area cannot
 * tell left from right, two further tests check which side is kept.
 */
#include <gtest/gtest.h>

#include "platform/render/ui_geometry.h"

using namespace engine;

namespace {

// Area of the fan in quad fractions: what share of the quad shows. Radial fills sweep angles, so
// off the symmetric cases the share is not the amount (a quarter of a half turn from an edge's
// middle shows an eighth of the quad).
float FanArea(const std::vector<Vec2>& fan) {
  // Each triangle adds half the absolute cross product of two edges, so winding does not matter,
  // though overlapping triangles would count twice. Writing the limit as i + 1 < size keeps an
  // empty fan from wrapping the unsigned size; fewer than three points give 0.
  float area = 0;
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
    area += 0.5f * std::fabs(a.x * b.y - a.y * b.x);
  }
  return area;
}

struct FillCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  bool filled;
  FillMethod method;
  int origin;
  bool clockwise;
  // May lie outside 0 to 1: the cases expect -1 to act as 0 and 3 as 1. It is ignored when filled
  // is false.
  float amount;
  float area;
};

class FillFan : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillFan, ShowsTheShareOfTheQuadItsAmountAsksFor) {
  const FillCase& c = GetParam();
  UiQuad q;
  q.rect = {10, 20, 200, 40};
  q.filled = c.filled;
  q.fillMethod = c.method;
  q.fillOrigin = c.origin;
  q.fillClockwise = c.clockwise;
  q.fillAmount = c.amount;
  std::vector<Vec2> fan = UiFillFan(q);
  // Nothing to show must mean no points at all, not a fan of zero area.
  if (c.area == 0) {
    EXPECT_TRUE(fan.empty());
    return;
  }
  ASSERT_GE(fan.size(), 3u);
  EXPECT_NEAR(FanArea(fan), c.area, 1e-4f);
  for (Vec2 p : fan) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 1);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 1);
  }
}

// In Radial360Most, 0.8 of a turn leaves out 72 degrees from the middle of an edge. The first 45
// degrees cover 0.125 and the other 27 cover 0.125 * (1 - tan(18)), about 0.0844, so 0.7906 stays
// visible.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FillFan,
    ::testing::Values(
        FillCase{"Unfilled", false, FillMethod::Horizontal, 0, true, 0.2f, 1},
        FillCase{"Empty", true, FillMethod::Horizontal, 0, true, 0, 0},
        FillCase{"Negative", true, FillMethod::Radial360, 0, true, -1, 0},
        FillCase{"Over", true, FillMethod::Radial360, 0, true, 3, 1},
        FillCase{"Horizontal", true, FillMethod::Horizontal, 0, true, 0.3f, 0.3f},
        FillCase{"HorizontalRight", true, FillMethod::Horizontal, 1, true, 0.3f, 0.3f},
        FillCase{"Vertical", true, FillMethod::Vertical, 1, true, 0.25f, 0.25f},
        FillCase{"Radial90Half", true, FillMethod::Radial90, 0, true, 0.5f, 0.5f},
        FillCase{"Radial180Quarter", true, FillMethod::Radial180, 0, false, 0.25f, 0.125f},
        FillCase{"Radial360Eighth", true, FillMethod::Radial360, 0, true, 0.125f, 0.125f},
        FillCase{"Radial360Most", true, FillMethod::Radial360, 2, false, 0.8f, 0.790615f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillFan, HorizontalFromTheRightKeepsTheRightEdge) {
  UiQuad q;
  q.rect = {0, 0, 100, 10};
  q.filled = true;
  q.fillOrigin = 1;
  q.fillAmount = 0.4f;
  std::vector<Vec2> fan = UiFillFan(q);
  // Starting at the opposite ends makes an empty fan fail, since minX would stay 1.
  float minX = 1, maxX = 0;
  for (Vec2 p : fan) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_NEAR(minX, 0.6f, 1e-5f);
  EXPECT_NEAR(maxX, 1.0f, 1e-5f);
}

TEST(FillFan, ClockwiseAndCounterClockwiseSweepOppositeSides) {
  UiQuad q;
  q.rect = {0, 0, 10, 10};
  q.filled = true;
  q.fillMethod = FillMethod::Radial360;
  q.fillOrigin = 2;  // from the top
  q.fillAmount = 0.25f;
  // Averages the corners' x. A clockwise quarter has x values 0.5, 0.5, 1 and 1, a mean of 0.75,
  // and the other way mirrors it to 0.25. An empty fan would divide 0 by 0, and both comparisons
  // would fail.
  auto meanX = [&](bool clockwise) {
    q.fillClockwise = clockwise;
    float sum = 0;
    std::vector<Vec2> fan = UiFillFan(q);
    for (Vec2 p : fan) sum += p.x;
    return sum / static_cast<float>(fan.size());
  };
  // From the top a clockwise sweep goes right first.
  EXPECT_GT(meanX(true), 0.5f);
  EXPECT_LT(meanX(false), 0.5f);
}

// The position is 10 + 0.5 * 100 = 60 across and 20 + 1 * 50 = 70 down. The texture's v is one
// minus the blend of v0 and v1: fraction 1 gives 1 - 0.5 = 0.5, and fraction 0 gives 1 - 0 = 1.
TEST(UiQuadMapping, PlacesFractionsInTheRectAndFlipsV) {
  UiQuad q;
  q.rect = {10, 20, 100, 50};
  q.u0 = 0.25f;
  q.u1 = 0.5f;
  q.v0 = 0.0f;
  q.v1 = 0.5f;
  Vec2 p = UiQuadPoint(q, {0.5f, 1});
  EXPECT_FLOAT_EQ(p.x, 60);
  EXPECT_FLOAT_EQ(p.y, 70);
  Vec2 uv = UiQuadUv(q, {1, 1});
  EXPECT_FLOAT_EQ(uv.x, 0.5f);
  EXPECT_FLOAT_EQ(uv.y, 0.5f);
  EXPECT_FLOAT_EQ(UiQuadUv(q, {0, 0}).y, 1.0f);
}

}  // namespace
