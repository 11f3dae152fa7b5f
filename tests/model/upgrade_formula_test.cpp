// The upgrade formulas with the balance's own numbers: single-precision powers and products,
// rounding with ties to even.
#include <gtest/gtest.h>

#include <string>

#include "model/boat_mgr.h"
#include "model/bot_mgr.h"
#include "model/extra_mgr.h"
#include "model/fish_farm_mgr.h"
#include "model/model_math.h"

namespace {

// The cost is the price of leaving lv, while the value is what lv itself gives.
struct BoatCase {
  BoatDataType type;
  int32_t lv;
  double cost;
  double value;
};

class BoatFormula : public ::testing::TestWithParam<BoatCase> {};

TEST_P(BoatFormula, CostAndValueAtLevel) {
  const BoatCase& c = GetParam();
  // Exact comparison is intended: a result off by one rounding step would change prices and saved
  // balances. The formulas are static, so no running game is needed.
  EXPECT_EQ(BoatData::CostAt(c.type, c.lv), c.cost);
  EXPECT_EQ(BoatData::ValueAt(c.type, c.lv), c.value);
}

// Each cost is computed from the base and not from the previous rounded price: capacity at level 3
// is 25 x 1.25 x 1.25 = 39.0625, giving 39. The large group-fishing cost depends on single
// precision, where neighbouring numbers of that size are 16 apart, so a switch to double would
// change it.
INSTANTIATE_TEST_SUITE_P(
    Levels, BoatFormula,
    ::testing::Values(BoatCase{BoatDataType::Capacity, 1, 25, 4},
                      BoatCase{BoatDataType::Capacity, 2, 31, 5},  // 31.25
                      BoatCase{BoatDataType::Capacity, 3, 39, 6},  // 39.0625
                      BoatCase{BoatDataType::FishSpeed, 1, 5, 16},
                      BoatCase{BoatDataType::FishSpeed, 2, 18 + 5, 17},  // 16.96 -> 17.0
                      BoatCase{BoatDataType::FishSpeed, 3, 25, 18},      // 24.8; 17.98
                      BoatCase{BoatDataType::GroupFishing, 5, 146484368, 5},
                      BoatCase{BoatDataType::FishingRods, 1, 200, 1},
                      BoatCase{BoatDataType::FishingRods, 4, 7400, 4},
                      BoatCase{BoatDataType::BoatSpeed, 1, 24, 16},
                      BoatCase{BoatDataType::FishingRadius, 1, 80, 15.5},
                      BoatCase{BoatDataType::FishingRadius, 2, 92, 16},  // 92.0
                      BoatCase{BoatDataType::Health, 1, 520, 23},
                      BoatCase{BoatDataType::Health, 2, 676, 26}));

TEST(BoatFormulaLimits, FishingRodsStopAtFiveTheRestAtFifty) {
  EXPECT_EQ(BoatData::MaxOf(BoatDataType::FishingRods), 5);
  // Walks all members of the enum, so a newly added kind is held to 50 unless it gets its own
  // exception here.
  for (BoatDataType t : EnumMembers<BoatDataType>()) {
    if (t != BoatDataType::FishingRods) {
      EXPECT_EQ(BoatData::MaxOf(t), 50) << EnumToName(t);
    }
  }
}

// Bot kinds can be at level 0, where the cost is that of the first purchase.
struct BotCase {
  BotDataType type;
  int32_t lv;
  double cost;
  double value;
};

class BotFormula : public ::testing::TestWithParam<BotCase> {};

TEST_P(BotFormula, CostAndValueAtLevel) {
  const BotCase& c = GetParam();
  EXPECT_EQ(BotData::CostAt(c.type, c.lv), c.cost);
  EXPECT_EQ(BotData::ValueAt(c.type, c.lv), c.value);
}

// Catchers cost 400 x 5 per level. At level 9 that is 781250000, which a float cannot hold, and
// the nearest one is 781249984. Cargo at level 2 is 3000 x 1.25 x 1.25 = 4687.5, a tie that goes
// to the even 4688.
INSTANTIATE_TEST_SUITE_P(Levels, BotFormula,
                         ::testing::Values(BotCase{BotDataType::Catchers, 0, 400, 0},
                                           BotCase{BotDataType::Catchers, 1, 2000, 1},
                                           BotCase{BotDataType::Catchers, 2, 10000, 2},
                                           BotCase{BotDataType::Catchers, 9, 781249984, 9},
                                           BotCase{BotDataType::FishingSpeed, 0, 300, 16},
                                           BotCase{BotDataType::FishingSpeed, 1, 321, 17.1},
                                           BotCase{BotDataType::FishingSpeed, 2, 343, 18.3},
                                           BotCase{BotDataType::FishingSpeed, 10, 590, 31.5},
                                           BotCase{BotDataType::Delivers, 0, 1000, 0},
                                           BotCase{BotDataType::Delivers, 2, 64000, 2},
                                           BotCase{BotDataType::DeliversCargo, 0, 3000, 6},
                                           BotCase{BotDataType::DeliversCargo, 1, 3750, 8},
                                           BotCase{BotDataType::DeliversCargo, 2, 4688, 10}));

// No cost here, since the price of an extra is read from an ExtraData object and not from a static
// formula.
struct ExtraCase {
  ExtraDataType type;
  int32_t lv;
  double value;
};

class ExtraFormula : public ::testing::TestWithParam<ExtraCase> {};

TEST_P(ExtraFormula, ValueAtLevel) {
  const ExtraCase& c = GetParam();
  // Allows a few units in the last place, because fractions such as 0.032 have no exact binary
  // form.
  EXPECT_DOUBLE_EQ(ExtraData::ValueAt(c.type, c.lv), c.value);
}

// Values grow by a fixed step: the engine gives 0.4 + 9 x 0.27 = 2.83 at level 10, and the fridge
// adds 0.012 a level after its first 0.02.
INSTANTIATE_TEST_SUITE_P(Levels, ExtraFormula,
                         ::testing::Values(ExtraCase{ExtraDataType::Turboengine, 1, 0.4},
                                           ExtraCase{ExtraDataType::Turboengine, 10, 2.83},
                                           ExtraCase{ExtraDataType::Storage, 1, 5},
                                           ExtraCase{ExtraDataType::Storage, 10, 50},
                                           ExtraCase{ExtraDataType::HullHP, 3, 0.03},
                                           ExtraCase{ExtraDataType::StrongThread, 2, 10},
                                           ExtraCase{ExtraDataType::Fridge, 1, 0.02},
                                           ExtraCase{ExtraDataType::Fridge, 2, 0.032},
                                           ExtraCase{ExtraDataType::Fridge, 3, 0.044}));

struct FarmCase {
  FishFarmDataType type;
  int32_t lv;
  double cost;
  double value;
};

class FarmFormula : public ::testing::TestWithParam<FarmCase> {};

TEST_P(FarmFormula, CostAndValueAtLevel) {
  const FarmCase& c = GetParam();
  EXPECT_EQ(FishFarmData::CostAt(c.type, c.lv), c.cost);
  EXPECT_EQ(FishFarmData::ValueAt(c.type, c.lv), c.value);
}

// Income is in coins per minute, 25 for each level, and its price is 100 + 200 x lv. Level 0 is
// valid for the formula and earns nothing.
INSTANTIATE_TEST_SUITE_P(Levels, FarmFormula,
                         ::testing::Values(FarmCase{FishFarmDataType::Income, 0, 100, 0},
                                           FarmCase{FishFarmDataType::Income, 1, 300, 25},
                                           FarmCase{FishFarmDataType::Income, 2, 500, 50},
                                           FarmCase{FishFarmDataType::Capacity, 1, 500, 200},
                                           FarmCase{FishFarmDataType::Capacity, 3, 1500, 600}));

struct RoundCase {
  double value;
  int digits;
  double rounded;
};

class HalfEven : public ::testing::TestWithParam<RoundCase> {};

TEST_P(HalfEven, RoundsHalvesToTheEvenNeighbour) {
  const RoundCase& c = GetParam();
  EXPECT_DOUBLE_EQ(RoundHalfEven(c.value, c.digits), c.rounded);
}

// The halves are exact in binary, so they are real ties: 2.5 goes down to 2 and 3.5 up to 4. With
// one digit, 16.96 and 0.41666 are ordinary roundings. The second is a farm's 25 coins a minute
// divided by 60.
INSTANTIATE_TEST_SUITE_P(Cases, HalfEven,
                         ::testing::Values(RoundCase{2.5, 0, 2}, RoundCase{3.5, 0, 4},
                                           RoundCase{4.5, 0, 4}, RoundCase{4687.5, 0, 4688},
                                           RoundCase{16.96, 1, 17}, RoundCase{0.41666, 1, 0.4},
                                           RoundCase{-2.5, 0, -2}));

struct TextCase {
  double value;
  const char* text;
};

class GeneralText : public ::testing::TestWithParam<TextCase> {};

TEST_P(GeneralText, ShortestTextThatReadsBack) {
  EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().text);
}

// Covers both edges of plain notation: 0.0001 is still written out, while 1e-7 and 1.5e20 take an
// exponent with a sign and at least two digits.
INSTANTIATE_TEST_SUITE_P(Cases, GeneralText,
                         ::testing::Values(TextCase{17, "17"}, TextCase{15.5, "15.5"},
                                           TextCase{0.032, "0.032"}, TextCase{0, "0"},
                                           TextCase{-3, "-3"}, TextCase{146484368, "146484368"},
                                           TextCase{1.5e20, "1.5E+20"}, TextCase{1e-7, "1E-07"},
                                           TextCase{0.0001, "0.0001"}));

TEST(PercentText, OneDecimalAndAPercentSign) {
  EXPECT_EQ(FormatPercent(0.032), "3.2%");
  EXPECT_EQ(FormatPercent(0.044), "4.4%");
  // The decimal is kept even for zero, unlike in FormatGeneral, which writes a plain 0.
  EXPECT_EQ(FormatPercent(0), "0.0%");
}

TEST(StepTimer, FiftyStepsOfTwoHundredthsMakeOneSecond) {
  float elapsed = 0;
  int steps = 0;
  // The sum is built step by step as in play, because 0.02f is not exact and fifty of them need
  // not add up to exactly 1.0f. A plain comparison could fire one step late.
  do {
    elapsed += 0.02f;
    ++steps;
  } while (!StepTimerDue(elapsed, 1.0f, 0.02f));
  EXPECT_EQ(steps, 50);
  // An interval of zero is due at once, before any time has passed.
  EXPECT_TRUE(StepTimerDue(0.0f, 0.0f, 0.02f));
  // The tolerance must be smaller than a step: at 49 steps the timer is not yet due.
  EXPECT_FALSE(StepTimerDue(0.98f, 1.0f, 0.02f));
}

}  // namespace
