#include "app/soak_checks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

// A frame after the warm-up that keeps every promise.
SoakSnapshot Sound(int frame = 200) {
  SoakSnapshot s;
  s.frame = frame;
  s.cargoEntries = 5;
  s.trailerFish = 4;
  s.fishInFlight = 1;
  s.sceneObjects = 1000;
  s.ledgerStart = 100;
  s.earned = 900.5;
  s.spent = 400;
  s.gold = 600.5;
  s.savedGold = 600.5;
  return s;
}

SoakLimits Limits() {
  SoakLimits l;
  l.warmupFrames = 100;
  l.objectMargin = 10;
  l.rssGrowthBytes = 1 << 20;
  return l;
}

std::vector<std::string> Broken(SoakChecker& c, const SoakSnapshot& s) {
  std::vector<std::string> names;
  for (const SoakViolation& v : c.CheckFrame(s)) names.push_back(v.invariant);
  return names;
}

struct BrokenCase {
  const char* what;
  std::function<void(SoakSnapshot&)> breakIt;
  std::vector<std::string> expected;
};

class SoakCheckerBroken : public ::testing::TestWithParam<BrokenCase> {};

}  // namespace

TEST(SoakChecker, ASoundFrameBreaksNothing) {
  SoakChecker c(Limits());
  EXPECT_TRUE(Broken(c, Sound(50)).empty());
  EXPECT_TRUE(Broken(c, Sound(200)).empty());
}

TEST_P(SoakCheckerBroken, IsReportedByName) {
  SoakChecker c(Limits());
  SoakSnapshot warm = Sound(50);
  ASSERT_TRUE(Broken(c, warm).empty());
  SoakSnapshot s = Sound(200);
  GetParam().breakIt(s);
  EXPECT_EQ(Broken(c, s), GetParam().expected) << GetParam().what;
}

// clang-format off
const BrokenCase kBrokenCases[] = {
    {"an extra fish object on the trailer", [](SoakSnapshot& s) { ++s.trailerFish; }, {"trailer"}},
    {"a cargo entry with no fish object", [](SoakSnapshot& s) { s.fishInFlight = 0; }, {"trailer"}},
    {"a pooled object that is active",
     [](SoakSnapshot& s) {
       s.pooledActive = 1;
       s.firstPooledActive = "Pool/Fish_1(Clone)";
     },
     {"pool"}},
    {"an object held by the pool twice", [](SoakSnapshot& s) { s.pooledTwice = 1; }, {"pool"}},
    {"objects past the high-water mark and its margin",
     [](SoakSnapshot& s) { s.sceneObjects = 1011; }, {"objects"}},
    {"gold paid behind the ledger's back",
     [](SoakSnapshot& s) {
       s.gold -= 1;
       s.savedGold -= 1;
     },
     {"gold"}},
    {"a balance the store does not hold", [](SoakSnapshot& s) { s.savedGold = 600; },
     {"saved gold"}},
    {"the starting balance forgotten", [](SoakSnapshot& s) { s.ledgerStart = 0; }, {"gold"}},
    {"several at once",
     [](SoakSnapshot& s) {
       s.cargoEntries = 0;
       s.pooledActive = 2;
       s.gold = s.savedGold = 0;
     },
     {"trailer", "pool", "gold"}},
};
// clang-format on

// Named after what the case breaks, so a failure reads as a sentence and names stay the same
// from run to run (the default name would print the case's bytes, pointers included).
std::string CaseName(const ::testing::TestParamInfo<BrokenCase>& info) {
  std::string name;
  bool upper = true;
  for (const char* c = info.param.what; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SoakCheckerBroken, ::testing::ValuesIn(kBrokenCases), CaseName);

TEST(SoakChecker, TheViolationNamesTheFigures) {
  SoakChecker c(Limits());
  SoakSnapshot s = Sound();
  s.trailerFish = 7;
  std::vector<SoakViolation> v = c.CheckFrame(s);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].values, "cargo entries 5, fish objects 8 (7 on the trailer, 1 flying)");
  s = Sound();
  s.pooledActive = 1;
  s.firstPooledActive = "Pool/ef_FishingUp(Clone)";
  v = c.CheckFrame(s);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NE(v[0].values.find("Pool/ef_FishingUp(Clone)"), std::string::npos);
}

TEST(SoakChecker, ObjectsGrowFreelyDuringTheWarmUpAndBoundedAfterIt) {
  SoakChecker c(Limits());
  SoakSnapshot s = Sound(10);
  s.sceneObjects = 500;
  EXPECT_TRUE(Broken(c, s).empty());
  s.frame = 100;  // the warm-up's last frame still raises the mark
  s.sceneObjects = 900;
  EXPECT_TRUE(Broken(c, s).empty());
  EXPECT_EQ(c.WarmupHighWater(), 900);
  s.frame = 101;
  s.sceneObjects = 910;  // within the margin
  EXPECT_TRUE(Broken(c, s).empty());
  EXPECT_EQ(c.WarmupHighWater(), 900);
  s.sceneObjects = 911;
  EXPECT_EQ(Broken(c, s), std::vector<std::string>{"objects"});
  EXPECT_EQ(c.PeakObjects(), 911);
}

TEST(SoakChecker, ThePoolsIdleObjectsDoNotCountAsInUse) {
  SoakChecker c(Limits());
  SoakSnapshot s = Sound(10);
  s.sceneObjects = 900;
  s.pooledObjects = 100;
  EXPECT_TRUE(Broken(c, s).empty());
  EXPECT_EQ(c.WarmupHighWater(), 800);
  s.frame = 200;
  s.sceneObjects = 1500;  // a new peak of one kind, back in the pool
  s.pooledObjects = 690;
  EXPECT_TRUE(Broken(c, s).empty());
  EXPECT_EQ(c.PeakObjects(), 810);
  EXPECT_EQ(c.PeakSceneObjects(), 1500);
  s.pooledObjects = 689;
  EXPECT_EQ(Broken(c, s), std::vector<std::string>{"objects"});
  s.carriedObjects = 1;  // a bigger hold carries more fish: not in use by the scene's count
  EXPECT_TRUE(Broken(c, s).empty());
}

TEST(SoakChecker, GoldRoundingOfALongRunIsNotABreak) {
  SoakChecker c(Limits());
  SoakSnapshot s = Sound();
  s.ledgerStart = 0;
  s.earned = 0;
  s.spent = 0;
  s.gold = 0;
  // Income and spending interleaved, as in play: the balance's running sum and the ledger's two
  // sums round apart.
  for (int i = 0; i < 100000; ++i) {
    s.gold += 0.3;
    s.earned += 0.3;
    s.gold -= 0.2;
    s.spent += 0.2;
  }
  s.savedGold = s.gold;
  EXPECT_TRUE(Broken(c, s).empty());
  s.gold += 0.01;  // but a hundredth of a coin is a real difference
  s.savedGold = s.gold;
  EXPECT_EQ(Broken(c, s), std::vector<std::string>{"gold"});
}

TEST(SoakChecker, MemoryIsMeasuredFromTheFirstSampleAfterTheWarmUp) {
  SoakChecker c(Limits());
  EXPECT_FALSE(c.CheckMemory(60, 50 << 20));  // warm-up: anything goes
  EXPECT_FALSE(c.CheckMemory(120, 80 << 20));
  EXPECT_EQ(c.RssBase(), 80 << 20);
  EXPECT_FALSE(c.CheckMemory(180, (80 << 20) + (1 << 20)));  // exactly the allowed growth
  auto v = c.CheckMemory(240, (81 << 20) + 1);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->invariant, "memory");
  EXPECT_EQ(c.RssLast(), (81 << 20) + 1);
  EXPECT_EQ(c.RssPeak(), (81 << 20) + 1);
}
