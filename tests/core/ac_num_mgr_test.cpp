/*
 * Checks how amounts are shortened for display, such as 1500 to "1.5K", and the rounding
 * underneath. The suffixes come from the static RefUnits table, which the fixture fills from text
 * before a test and clears afterwards. Step n stands for 1000^n and takes its suffix from key n -
 * 1. Some tests reload or clear the table to show that numbers still print when suffixes are
 * missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ac_num_mgr.h"
#include "platform/log/log.h"
#include "tables/d2_table_convert.h"
#include "tables/ref_data_mgr.h"
#include "tables/ref_units.h"

namespace {
// Four units rows: steps 1 to 3 get a suffix, step 4 (10^12 and up) none.
void LoadUnits(std::string_view rows) {
  // Clearing first makes a second call replace the rows, so keys left from SetUp can't fill a gap
  // that a test wants.
  RefDataMgr::ClearAll();
  D2TableMgr::LoadByTable(RefUnits::cacheMap, D2TableMgr::LoadTableByText("units", rows, 2, 3));
}
constexpr const char* kFourUnits = "units\nUnitsID\tPart\n0\tK\n1\tM\n2\tB\n3\tT\n";

class AcNum : public ::testing::Test {
 protected:
  void SetUp() override { LoadUnits(kFourUnits); }
  void TearDown() override { RefDataMgr::ClearAll(); }
};

struct AcNumCase {
  double num;
  // Asks for one decimal in the short branch, where no unit applies: 12.34 gives "12.3" instead of
  // "12".
  bool getFloat;
  // How many whole digits may show before a unit is used: 1000 becomes "1K" with 3, while 9999
  // stays whole with 4.
  int unitCount;
  const char* text;
};
}  // namespace

// Scaled amounts below 100 get up to two decimals and larger ones up to one, with trailing zeros
// dropped: 12345 gives "12.35K" and 123456 gives "123.5K". The unit is chosen before rounding,
// which is why 999999 ends as "1000K".
TEST_F(AcNum, ACNumCases) {
  const double inf = std::numeric_limits<double>::infinity();
  const AcNumCase cases[] = {
      {999, false, 3, "999"},
      {1000, false, 3, "1K"},
      {1500, false, 3, "1.5K"},
      {12345, false, 3, "12.35K"},
      {100000, false, 3, "100K"},
      {123456, false, 3, "123.5K"},
      {100050, false, 3, "100K"},   // the tenth is 0, so no decimal
      {999999, false, 3, "1000K"},  // rounding does not move it to the next step
      {1000000, false, 3, "1M"},
      {1005000, false, 3, "1.01M"},  // 1.005 at 15 digits rounds half up
      {2500000000.0, false, 3, "2.5B"},
      {999999999999.0, false, 3, "1000B"},
      {1e12, false, 3, "1"},  // step 4 has no suffix with four rows
      {4.2e13, false, 3, "42"},
      {9999, false, 4, "9999"},
      {12000, false, 4, "12K"},
      {9999999, false, 4, "10000K"},  // 9999.999 shows as 10000, still in K
      {10000000, false, 4, "10M"},
      {-5, false, 3, "-5"},  // negative amounts never reach the unit branch
      {-123456, false, 3, "-123456"},
      {99.96, true, 3, "100.0"},  // the short branch is not trimmed
      {0, false, 3, "0"},
      {0, true, 3, "0.0"},
      {0.5, false, 3, "1"},  // halves away from zero
      {2.5, false, 3, "3"},
      {-2.5, false, 3, "-3"},
      {-0.4, false, 3, "0"},
      {12.34, true, 3, "12.3"},
      {1020, false, 3, "1.02K"},
      {1001, false, 3, "1K"},
      {101500, false, 3, "101.5K"},
      {inf, false, 3, "Infinity"},
      {-inf, false, 3, "-Infinity"},
      {std::nan(""), false, 3, "NaN"},
  };
  for (const AcNumCase& c : cases) {
    EXPECT_EQ(AcNumMgr::ACNum(c.num, c.getFloat, c.unitCount), c.text)
        << c.num << " " << c.getFloat << " " << c.unitCount;
  }
}

// Same unit steps as ACNum, but the scaled number is rounded whole: 2499 is 2.499 and gives "2K",
// 1500 is 1.5 and gives "2K".
TEST_F(AcNum, ACNumToRoundCases) {
  const AcNumCase cases[] = {
      {999, false, 3, "999"},      {1500, false, 3, "2K"},    {2499, false, 3, "2K"},
      {999999, false, 3, "1000K"}, {1000000, false, 3, "1M"}, {12.5, false, 3, "13"},
      {8, false, 3, "8"},          {2.5e12, false, 3, "3"},   {-7.5, false, 3, "-8"},
  };
  for (const AcNumCase& c : cases)
    EXPECT_EQ(AcNumMgr::ACNumToRound(c.num, c.unitCount), c.text) << c.num;
  EXPECT_EQ(AcNumMgr::ACNumToRound(std::numeric_limits<double>::infinity(), 3), "Infinity");
}

TEST_F(AcNum, UnitsBySteps) {
  EXPECT_EQ(AcNumMgr::GetUnit(0), "");
  EXPECT_EQ(AcNumMgr::GetUnit(-1), "");
  EXPECT_EQ(AcNumMgr::GetUnit(1), "K");
  EXPECT_EQ(AcNumMgr::GetUnit(3), "B");
  EXPECT_EQ(AcNumMgr::GetUnit(4), "");  // N rows give N - 1 suffixes
  EXPECT_EQ(AcNumMgr::GetUnit(40), "");

  EXPECT_EQ(AcNumMgr::GetNumToUnit(1000), "");  // strictly above 1000
  EXPECT_EQ(AcNumMgr::GetNumToUnit(999), "");
  EXPECT_EQ(AcNumMgr::GetNumToUnit(1001), "K");
  // The limits are strict here, so exactly one million is still "K", although ACNum shows that
  // amount as "1M".
  EXPECT_EQ(AcNumMgr::GetNumToUnit(1000000), "K");
  EXPECT_EQ(AcNumMgr::GetNumToUnit(1000001), "M");
  EXPECT_EQ(AcNumMgr::GetNumToUnit(std::numeric_limits<double>::infinity()), "");
}

TEST_F(AcNum, AHoleInTheUnitsTableShowsNoSuffixAndIsLogged) {
  // Key 2 is absent, but key 9 keeps the row count at four. Step 3 therefore passes the count
  // limit and fails on the lookup itself, which is the path that logs.
  LoadUnits("units\nUnitsID\tPart\n0\tK\n1\tM\n3\tT\n9\tX\n");
  engine::LogCapture log;
  EXPECT_EQ(AcNumMgr::GetUnit(3), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error RefUnits key:2"));
  // Step 2 reads key 1, so the hole doesn't touch it.
  EXPECT_EQ(AcNumMgr::ACNum(2e6, false, 3), "2M");
}

TEST_F(AcNum, WithoutUnitsNumbersStillShow) {
  RefDataMgr::ClearAll();
  // The division still happens without a table: 1500 shows as 1.5 and merely loses its suffix.
  EXPECT_EQ(AcNumMgr::ACNum(1500, false, 3), "1.5");
  EXPECT_EQ(AcNumMgr::ACNum(1e15, false, 3), "1");
}

TEST(FormatFixed, FifteenDigitsThenHalvesAwayFromZero) {
  struct Case {
    double num;
    int decimals;
    const char* text;
  } cases[] = {
      {1.005, 2, "1.01"},
      {12.345, 2, "12.35"},
      {0.125, 2, "0.13"},
      {9.995, 2, "10.00"},
      {0.004, 2, "0.00"},
      {-0.004, 2, "0.00"},
      {1e-20, 1, "0.0"},
      {0.05, 1, "0.1"},
      {-1.25, 1, "-1.3"},
      {12345678901234567.0, 0, "12345678901234600"},
      {1e20, 0, "100000000000000000000"},
      {123.456, 0, "123"},
      {999.5, 0, "1000"},
      {7, 2, "7.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(AcNumMgr::FormatFixed(c.num, c.decimals), c.text) << c.num;
}
