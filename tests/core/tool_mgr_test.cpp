/*
 * Checks the shared maths, random, colour and screen helpers, mostly with tables of inputs and
 * expected results. Each test starts from fresh singletons and a fixed seed, so the random tests
 * repeat exactly. Helpers that draw random numbers are judged by bounds and by the set of values
 * seen, except where reseeding must replay the same sequence. The remaining tests pin down
 * conventions that callers depend on: rounding, turn direction, the range of angles and what a
 * failed parse returns.
 */
#include "core/tool_mgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "core/singleton.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Reseeding before each test keeps the draws independent of which tests ran earlier.
class ToolMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SingletonRegistry::ResetAll();
    engine::Random::Seed(4242);
  }
};

TEST_F(ToolMgrTest, LerpTable) {
  struct Row {
    int a, b;
    float t;
    int expected;
  };
  const Row rows[] = {
      {0, 10, 0.55f, 5},
      {0, -10, 0.55f, -5},
      {0, 10, 0.0f, 0},
      {0, 10, -1.0f, 0},
      {0, 10, 1.0f, 10},
      {0, 10, 7.0f, 10},
      {3, 13, 0.55f, 8},
      {-3, 10, 0.1f, -1},
      {10, 0, 0.25f, 7},
      {5, 5, 0.5f, 5},
      {0, 10, 0.999f, 9},
      {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0.5f, 0},
  };
  for (const auto& r : rows)
    EXPECT_EQ(ToolMgr::Lerp(r.a, r.b, r.t), r.expected) << r.a << " " << r.b << " " << r.t;
  // NaN is neither <= 0 nor >= 1; it must not be undefined.
  EXPECT_EQ(ToolMgr::Lerp(0, 10, std::nanf("")), 0);
}

// The top is exclusive for Range, so (0, 1) yields only 0, and inclusive for RangeWithMax. With
// 400 draws, missing one of at most five values is practically impossible.
TEST_F(ToolMgrTest, RangeBoundsAndRangeWithMaxIncludesTheTop) {
  auto& tool = ToolMgr::Instance();
  std::set<int> withMax, plain, wide;
  for (int i = 0; i < 400; ++i) {
    withMax.insert(tool.RangeWithMax(0, 1));
    plain.insert(tool.Range(0, 1));
    wide.insert(tool.RangeWithMax(-2, 2));
  }
  EXPECT_EQ(withMax, (std::set<int>{0, 1}));
  EXPECT_EQ(plain, std::set<int>{0});
  EXPECT_EQ(wide, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(tool.RangeWithMax(4, 4), 4);
  // With the largest int as the top, turning the inclusive bound into an exclusive one by adding 1
  // in int would overflow.
  const int big =
      tool.RangeWithMax(std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max());
  EXPECT_GE(big, std::numeric_limits<int>::max() - 1);
}

// Mixing the three kinds of draw in one string shows that they all use the seeded source: a draw
// taken from elsewhere would make the second string differ.
TEST_F(ToolMgrTest, DrawsComeFromTheSharedSeededSource) {
  auto draw = [] {
    std::string s;
    for (int i = 0; i < 20; ++i) {
      s += std::to_string(ToolMgr::Instance().Range(0, 100)) + ",";
      s += ToolMgr::RangeTrueOrFalse() ? "T" : "F";
      const Vec2 p = ToolMgr::GetCirclePoint(3);
      s += std::to_string(p.x) + ";";
    }
    return s;
  };
  engine::Random::Seed(7);
  const std::string first = draw();
  engine::Random::Seed(7);
  EXPECT_EQ(draw(), first);
}

TEST_F(ToolMgrTest, RangeTrueOrFalseGivesBoth) {
  int trues = 0;
  for (int i = 0; i < 200; ++i) trues += ToolMgr::RangeTrueOrFalse();
  // About 100 is expected with a standard deviation near 7, so these limits catch a badly skewed
  // choice without failing by chance.
  EXPECT_GT(trues, 50);
  EXPECT_LT(trues, 150);
}

TEST_F(ToolMgrTest, CirclePointsStayInsideTheRadius) {
  float maxLen = 0;
  for (int i = 0; i < 500; ++i) {
    const Vec2 p = ToolMgr::GetCirclePoint(2.0f);
    maxLen = std::max(maxLen, p.Length());
  }
  EXPECT_LE(maxLen, 2.0f + 1e-5f);
  // Points must also reach out near the rim; a helper that kept them bunched at the centre would
  // pass the upper bound alone.
  EXPECT_GT(maxLen, 1.8f);
  EXPECT_EQ(ToolMgr::GetCirclePoint(0.0f), (Vec2{0, 0}));
}

// The result lies above 0 and up to 360: a positive signed angle is kept, and zero or a negative
// one gains 360. So 45 stays 45, -45 becomes 315 and 0 becomes 360. A caller testing for "same
// direction" must not compare with 0.
TEST_F(ToolMgrTest, SignedAngleBetweenRange) {
  const Vec3 up{0, 1, 0};
  struct Row {
    Vec3 a, b;
    float expected;
  };
  const Row rows[] = {
      {{0, 0, 1}, {0, 0, 1}, 360.0f},   // equal directions: 360, not 0
      {{0, 0, 1}, {0, 0, -1}, 180.0f},  // opposite
      {{0, 0, 1}, {0, 0, 5}, 360.0f},   // length does not matter
      // up . (z x x) = up . (0,1,0) > 0: positive
      {{0, 0, 1}, {1, 0, 0}, 90.0f},
      // the other way round: -90 + 360
      {{1, 0, 0}, {0, 0, 1}, 270.0f},
      {{0, 0, 1}, {1, 0, 1}, 45.0f},
      {{0, 0, 1}, {-1, 0, 1}, 315.0f},
  };
  for (const auto& r : rows)
    EXPECT_NEAR(ToolMgr::SignedAngleBetween(r.a, r.b, up), r.expected, 1e-3f)
        << r.b.x << "," << r.b.z;
}

// A positive horizontal turn carries +x towards +z, and a positive turn in the other plane carries
// +x towards +y. The axis left out is taken from the centre unchanged, hence the exact
// comparisons: the point's own 5 and 9 are ignored.
TEST_F(ToolMgrTest, GetRotPosTurnsAboutTheCentre) {
  // Horizontal turn: height comes from the centre.
  const Vec3 h = ToolMgr::GetRotPos({1, 5, 0}, {0, 2, 0}, 90, true);
  EXPECT_NEAR(h.x, 0, 1e-5f);
  EXPECT_EQ(h.y, 2);
  EXPECT_NEAR(h.z, 1, 1e-5f);
  const Vec3 around = ToolMgr::GetRotPos({3, 0, 2}, {2, 0, 2}, 180, true);
  EXPECT_NEAR(around.x, 1, 1e-5f);
  EXPECT_NEAR(around.z, 2, 1e-5f);
  const Vec3 z = ToolMgr::GetRotPos({0, 0, 1}, {}, -90, true);
  EXPECT_NEAR(z.x, 1, 1e-5f);
  EXPECT_NEAR(z.z, 0, 1e-5f);
  // x-y plane: z comes from the centre.
  const Vec3 v = ToolMgr::GetRotPos({1, 0, 9}, {0, 0, 4}, 90, false);
  EXPECT_NEAR(v.x, 0, 1e-5f);
  EXPECT_NEAR(v.y, 1, 1e-5f);
  EXPECT_EQ(v.z, 4);
}

// Short forms double each digit, so "#F80" reads as FF, 88, 00. Alpha is 1 when not given, and
// colour names match in any case.
TEST_F(ToolMgrTest, HexToColorForms) {
  auto& tool = ToolMgr::Instance();
  struct Row {
    const char* text;
    engine::Color expected;
  };
  const Row rows[] = {
      {"#FF0000", {1, 0, 0, 1}},
      {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
      {"#F80", {1, 0x88 / 255.0f, 0, 1}},
      {"#0008", {0, 0, 0, 0x88 / 255.0f}},
      {"white", {1, 1, 1, 1}},
      {"Orange", {1, 0xA5 / 255.0f, 0, 1}},
  };
  for (const auto& r : rows) {
    const engine::Color c = tool.HexToColor(r.text);
    EXPECT_FLOAT_EQ(c.r, r.expected.r) << r.text;
    EXPECT_FLOAT_EQ(c.g, r.expected.g) << r.text;
    EXPECT_FLOAT_EQ(c.b, r.expected.b) << r.text;
    EXPECT_FLOAT_EQ(c.a, r.expected.a) << r.text;
  }
}

TEST_F(ToolMgrTest, HexToColorFailureIsLoggedAndTransparentBlack) {
  auto& tool = ToolMgr::Instance();
  for (const char* bad : {"FF0000", "#GG0000", "#12345", "", "#", "notacolour", "#FF00001"}) {
    // A new capture for each input, so an earlier message cannot satisfy this check.
    engine::LogCapture log;
    EXPECT_EQ(tool.HexToColor(bad), (engine::Color{0, 0, 0, 0})) << bad;
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, std::string("Hex ") + bad + " To Color Failed!"))
        << bad;
  }
}

// A screen canvas sits at the screen's centre, scaled from its units to pixels; the shape of the
// window decides the scale, and a portrait design on a landscape screen is far wider than 750.
TEST_F(ToolMgrTest, ScreenToUIReadsThePointInTheCanvasUnitsOfAnyScreenShape) {
  struct Case {
    Vec2 screen;
    float scale;  // pixels per interface unit
    Vec2 point;
    Vec2 want;
  };
  const Case cases[] = {
      {{750, 1334}, 1.0f, {375, 667}, {0, 0}},
      {{750, 1334}, 1.0f, {750, 1334}, {375, 667}},
      {{540, 960}, 0.72f, {0, 0}, {-375, -666.6667f}},
      // Landscape: fitted by the height, the middle 1334 units high and 2276 wide.
      {{1280, 720}, 720.0f / 1334.0f, {1280, 360}, {1185.7778f, 0}},
      {{1280, 720}, 720.0f / 1334.0f, {320, 540}, {-592.8889f, 333.5f}},
      // A small square window keeps the smallest scale the interface allows.
      {{400, 400}, 0.41f, {100, 300}, {-243.9024f, 243.9024f}},
  };
  for (const Case& c : cases) {
    engine::Scene scene;
    engine::Node& canvas = scene.CreateObject("canvas")->Transform();
    canvas.SetPosition({c.screen.x / 2, c.screen.y / 2, 0});
    canvas.SetLocalScale({c.scale, c.scale, c.scale});
    // The point is taken relative to the canvas position and divided by its scale. For 1280x720
    // the scale is 0.5397, so x 320 gives (320 - 640) / 0.5397 = -592.9 and y 540 gives (540 -
    // 360) / 0.5397 = 333.5.
    const Vec2 got = ToolMgr::ScreenToUI(c.point, canvas);
    EXPECT_NEAR(got.x, c.want.x, 1e-2f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(got.y, c.want.y, 1e-2f) << c.screen.x << "x" << c.screen.y;
    // Placed back through the canvas, the point lands on the same pixel.
    const Vec3 back = canvas.TransformPoint({got.x, got.y, 0});
    EXPECT_NEAR(back.x, c.point.x, 1e-2f);
    EXPECT_NEAR(back.y, c.point.y, 1e-2f);
  }
}

}  // namespace
