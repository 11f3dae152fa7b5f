/*
 * Loads the tables of the project's content folder and checks that they fit each other and the
 * game's rules, then checks what loading does when files are absent. The tables and the resource
 * root are static state shared by the whole test binary, so RealContent clears the tables and
 * restores the root around each of its tests. A test calls InitBasic, or runs Init through a
 * scheduler, and then reads the static cacheMap of each row class.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/local_asset_mgr.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/routines/routine_scheduler.h"
#include "tables/ref_boat_data.h"
#include "tables/ref_bot_data.h"
#include "tables/ref_data_mgr.h"
#include "tables/ref_extra_data.h"
#include "tables/ref_fence.h"
#include "tables/ref_fish.h"
#include "tables/ref_fish_farm_data.h"
#include "tables/ref_map.h"
#include "tables/ref_units.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {
// In load order: the first test matches the log lines against these names one after the other, so
// a new table has to be added at its place in the sequence.
const char* const kTables[] = {"units",    "map",     "fence",     "fish",
                               "boatdata", "botdata", "extradata", "fishfarmdata"};

class RealContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old root is saved before it is replaced, since TearDown has to put it back for tests
    // that run later in the same binary.
    oldRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(TIDECATCH_SOURCE_DIR "/content");
    RefDataMgr::ClearAll();
  }
  void TearDown() override {
    // Clearing here as well keeps these rows from showing up in later tests that expect empty
    // tables.
    RefDataMgr::ClearAll();
    engine::Resources::SetRoot(oldRoot_);
  }

 private:
  std::string oldRoot_;
};

// Each member of the enumeration has exactly one row.
template <class E, class Row, class Get>
void ExpectOneRowPerMember(const RefTable<int32_t, Row>& table, Get kindOf) {
  // A member without a row is inserted with count 0 by rows[member] and reported as such, and a
  // doubled one shows 2. The size check at the end also catches a row whose kind is not among the
  // enumeration's members.
  std::map<E, int> rows;
  for (const auto& [key, row] : table) ++rows[kindOf(*row)];
  for (E member : EnumMembers<E>())
    EXPECT_EQ(rows[member], 1) << EnumTypeName<E>() << "." << EnumToName(member);
  EXPECT_EQ(table.size(), static_cast<size_t>(EnumCount<E>()));
}
}  // namespace

TEST_F(RealContent, InitBasicLoadsEveryTableInOrderWithoutAComplaint) {
  LogCapture log;
  RefDataMgr::Instance().InitBasic();
  std::vector<std::string> expected;
  for (const char* t : kTables) {
    expected.push_back(std::string("LoadTable:<") + t + "> start ...");
    expected.push_back(std::string("LoadTable:<") + t + "> end !!! cnt:");
  }
  // Eight tables with two lines each make 16 lines. This is an ASSERT because the loop below
  // indexes the captured lines by the expected count.
  ASSERT_EQ(log.Lines().size(), expected.size()) << "every line but start and end is a complaint";
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, LogLevel::Info);
    // rfind with position 0 matches only at the start of the text, so the actual row count after
    // "cnt:" can vary freely.
    EXPECT_EQ(log.Lines()[i].text.rfind(expected[i], 0), 0u) << log.Lines()[i].text;
    // A table that loaded no rows would still log its end line, so the zero count is looked for
    // separately.
    EXPECT_EQ(log.Lines()[i].text.find("cnt:0"), std::string::npos) << log.Lines()[i].text;
  }
  EXPECT_EQ(RefDataMgr::pendings, 0);
  EXPECT_FALSE(RefUnits::cacheMap.empty());
  EXPECT_FALSE(RefMap::cacheMap.empty());
  EXPECT_FALSE(RefFence::cacheMap.empty());
  EXPECT_FALSE(RefFish::cacheMap.empty());
}

TEST_F(RealContent, RowsReferToThingsThatExist) {
  RefDataMgr::Instance().InitBasic();
  // The capture starts after loading, so the lines of InitBasic don't count. A GetRef that misses
  // logs an error, which the check for zero lines at the end would then notice.
  LogCapture log;
  ASSERT_NE(RefMap::GetRef(101), nullptr) << "the game starts on map 101";

  std::set<std::string> fenceNames;
  // Highest unlock level seen so far per map; operator[] starts a new map at 0, so its first fence
  // passes the comparison below. With levels limited to 2 to 6 and strictly rising, a map can have
  // at most five fences.
  std::map<int, int> lastUnlock;
  for (const auto& [key, fence] : RefFence::cacheMap) {
    EXPECT_NE(RefMap::GetRef(fence->MapID), nullptr) << "fence " << key;
    EXPECT_TRUE(fenceNames.insert(fence->Name).second) << "fence names are node names: " << key;
    EXPECT_GE(fence->UnlockLv, 2) << "a fence open from the start is no fence";
    EXPECT_LE(fence->UnlockLv, 6);
    // Fences pair with the map's fence nodes in order, which run outwards from home.
    EXPECT_GT(fence->UnlockLv, lastUnlock[fence->MapID]) << "fence " << key;
    lastUnlock[fence->MapID] = fence->UnlockLv;
  }
  // Map 101 needs at least one fence: without any, this reads 0 and fails.
  EXPECT_GE(lastUnlock[101], 2);

  std::set<std::string> fishNames;
  for (const auto& [key, fish] : RefFish::cacheMap) {
    // The table is keyed by AreaID, so a difference here means that key and row have come apart.
    EXPECT_EQ(fish->AreaID, key);
    EXPECT_FALSE(fish->Name.empty()) << "area " << key;
    EXPECT_TRUE(fishNames.insert(fish->Name).second) << "area " << key;
    EXPECT_GT(fish->HP, 0) << "area " << key;
    EXPECT_GT(fish->Price, 0) << "area " << key;
    EXPECT_GT(fish->AreaMax, 0) << "area " << key;
    EXPECT_GT(fish->Capacity, 0) << "area " << key;
    EXPECT_LE(fish->Capacity, 4) << "a boat starts with room for 4";
    EXPECT_GT(fish->Exp, 0) << "area " << key;
    EXPECT_GE(fish->RefreshTime, 5) << "area " << key;
    EXPECT_LE(fish->RefreshTime, 20) << "area " << key;
  }
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(RealContent, EachUpgradeKindHasExactlyOneRow) {
  RefDataMgr::Instance().InitBasic();
  ExpectOneRowPerMember<BoatDataType>(RefBoatData::cacheMap,
                                      [](const RefBoatData& r) { return r.BoatDataType; });
  ExpectOneRowPerMember<BotDataType>(RefBotData::cacheMap,
                                     [](const RefBotData& r) { return r.BotDataType; });
  ExpectOneRowPerMember<ExtraDataType>(RefExtraData::cacheMap,
                                       [](const RefExtraData& r) { return r.ExtraDataType; });
  ExpectOneRowPerMember<FishFarmDataType>(
      RefFishFarmData::cacheMap, [](const RefFishFarmData& r) { return r.FishFarmDataType; });
  for (const auto& [key, row] : RefBoatData::cacheMap) {
    EXPECT_FALSE(row->IconStr.empty());
    // The description is a format text and has to keep both of its placeholders.
    EXPECT_NE(row->Desc.find("{0}"), std::string::npos);
    EXPECT_NE(row->Desc.find("{1}"), std::string::npos);
  }
  // A farm of capacity level 0 never produces, whatever its income.
  EXPECT_GE(RefFishFarmData::GetRef(2)->DefaultLv, 1);
}

TEST_F(RealContent, FishGetRicherBandByBand) {
  RefDataMgr::Instance().InitBasic();
  const RefFish* prev = nullptr;
  for (const auto& [key, fish] : RefFish::cacheMap) {
    // The first row has no predecessor and is skipped. Hit points, price and experience have to
    // rise strictly from row to row, while refresh time and fish coins may stay equal. The order
    // compared is that of the rows in the file, so moving a row can fail this test even if no
    // number changed.
    if (prev) {
      EXPECT_GT(fish->HP, prev->HP) << key;
      EXPECT_GT(fish->Price, prev->Price) << key;
      EXPECT_GT(fish->Exp, prev->Exp) << key;
      EXPECT_GE(fish->RefreshTime, prev->RefreshTime) << key;
      EXPECT_GE(fish->FishCoin, prev->FishCoin) << key;
    }
    prev = fish.get();
  }
  // The first fish of the game drains within 2 to 4 seconds at the starting 1.6 hit points/s.
  const RefFish& first = *RefFish::cacheMap.begin()->row;
  // The two bounds allow from 3.2 to 6.4 hit points; a fish with 4, for example, takes 2.5
  // seconds.
  EXPECT_GE(first.HP / 1.6, 2.0);
  EXPECT_LE(first.HP / 1.6, 4.0);
  EXPECT_EQ(first.FishCoin, 0);
}

TEST_F(RealContent, UnitsCoverAtLeastTenSteps) {
  RefDataMgr::Instance().InitBasic();
  // Eleven rows leave ten that can be shown.
  ASSERT_GE(RefUnits::cacheMap.size(), 11u);  // the last row is never shown
  const char* first[] = {"K", "M", "B", "T", "aa", "ab"};
  // Keys count from 0 without a gap here, so the key is also the number of the step.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RefUnits::GetRef(i)->Part, first[i]);
}

TEST_F(RealContent, MissingResourcesAreLoggedAndLeaveEmptyTables) {
  auto dir = std::filesystem::temp_directory_path() / "tidecatch_empty_content";
  std::filesystem::create_directories(dir);
  // An existing but empty folder makes each table's file missing; the fixture's TearDown restores
  // the root saved in SetUp.
  engine::Resources::SetRoot(dir.string());
  LogCapture log;
  RefDataMgr::Instance().InitBasic();
  for (const char* t : kTables) {
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, std::string("Failed Load_RefData from refdata/") + t));
    // A table that can't be read still gets its end line, with count 0, and pendings still returns
    // to 0, so one missing file doesn't hold up the rest.
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("LoadTable:<") + t + "> end !!! cnt:0"));
  }
  EXPECT_EQ(RefDataMgr::pendings, 0);
  EXPECT_TRUE(RefFish::cacheMap.empty());
}

TEST_F(RealContent, InitRoutineLoadsTheSameTablesBetweenItsTwoLines) {
  engine::RoutineScheduler scheduler;
  LogCapture log;
  scheduler.Start(1, RefDataMgr::Instance().Init(), "RefDataMgr");
  // The limit of three ticks makes a routine that never finishes fail the Count check below
  // instead of hanging the test.
  for (int i = 0; i < 3 && scheduler.Count() > 0; ++i) scheduler.Tick();
  EXPECT_EQ(scheduler.Count(), 0);
  // Eight end lines plus the routine's own first and last line. Unlike InitBasic, this path logs
  // no "start ..." line per table.
  ASSERT_GE(log.Lines().size(), 10u);
  EXPECT_EQ(log.Lines().front().text, "RefDataMgr Init Start!!!");
  EXPECT_EQ(log.Lines().back().text, "RefDataMgr Init End!!!");
  EXPECT_EQ(log.Count("> end !!! cnt:"), 8);
  EXPECT_EQ(log.Count("> start ..."), 0);
  EXPECT_FALSE(RefFishFarmData::cacheMap.empty());
  EXPECT_EQ(RefDataMgr::pendings, 0);
}

TEST(LocalAssetMgrTest, RefDataCallbackRunsAtOnceWithTheTextOrNull) {
  auto dir = std::filesystem::temp_directory_path() / "tidecatch_asset_test";
  std::filesystem::create_directories(dir / "refdata");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(dir / "refdata" / "probe.tsv") << "d\nId\n1\n";
  // There is no fixture here, so the test saves the root itself and puts it back in its last line.
  const std::string oldRoot = engine::Resources::Root();
  engine::Resources::SetRoot(dir.string());
  LogCapture log;

  std::string seen = "not called";
  LocalAssetMgr::Instance().Load_RefData(
      "probe", [&](const TextAsset* t) { seen = t ? t->name + ":" + t->text : "null"; });
  // Read straight after the call without any tick in between, which shows that the callback ran
  // before Load_RefData returned. The callback writes to a local by reference and relies on that
  // too.
  EXPECT_EQ(seen, "probe:d\nId\n1\n");

  LocalAssetMgr::Instance().Load_RefData("nothing",
                                         [&](const TextAsset* t) { seen = t ? "text" : "null"; });
  EXPECT_EQ(seen, "null");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed Load_RefData from refdata/nothing"));

  // A name that climbs out of the content root is refused like a missing one.
  LocalAssetMgr::Instance().Load_RefData("../refdata/probe",
                                         [&](const TextAsset* t) { seen = t ? "text" : "null"; });
  // With the dots resolved, the path leads back to the probe file written above, so the null comes
  // from the form of the name and not from an absent file.
  EXPECT_EQ(seen, "null");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed Load_RefData from refdata/../refdata/probe"));
  engine::Resources::SetRoot(oldRoot);
}
