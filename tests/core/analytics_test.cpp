/*
 * Writes analytics events to a JSON Lines file and reads them back, then checks the static
 * AnalyticsMgr that forwards events to whichever service is set. The file tests get a temporary
 * folder named after the running test, and they let the writer go out of scope before reading. The
 * manager test uses a recording service in place of a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/analytics_mgr.h"
#include "platform/log/log.h"
#include "platform/services/analytics.h"

namespace {

namespace fs = std::filesystem;

// Parses line by line, so a record broken over two lines throws and fails the test. A file that
// can't be opened gives an empty list, which the callers' size checks catch.
std::vector<nlohmann::json> ReadLines(const fs::path& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

class AnalyticsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tidecatch_analytics_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left. The folder isn't created here, so the writer
    // has to make the missing directories itself.
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(AnalyticsFileTest, DesignAndAdEventsBecomeJsonLinesInTheDataFolder) {
  const fs::path file = dir / "data" / "analytics.jsonl";
  double now = 12.5;
  {
    // The clock captures now by reference, so changing the variable moves the next event's time.
    // Leaving this scope destroys the writer, which must have its lines in the file before
    // ReadLines runs.
    engine::LocalFileAnalytics a(file.string(), [&] { return now; });
    a.Initialize();
    a.DesignEvent("LevelUp:2");
    now = 13.0;
    a.AdEvent({engine::AdAction::RewardReceived, engine::AdKind::RewardedVideo, "LocalAds",
               "ad_Total_Reward_Done"});
  }
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  // Parsed objects are compared, so key order and number formatting in the file don't matter.
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"t":12.5,"kind":"design","event":"LevelUp:2"})"));
  EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"t":13.0,"kind":"ad","action":"reward_received",
      "ad_type":"rewarded_video","network":"LocalAds","placement":"ad_Total_Reward_Done"})"));
}

TEST_F(AnalyticsFileTest, AppendsAcrossRunsAndCountsWithoutAClock) {
  const fs::path file = dir / "analytics.jsonl";
  for (int run = 0; run < 2; ++run) {
    // Without a clock, "t" is a count kept by the instance: the second run starts again at 1 while
    // its lines are appended after the first two.
    engine::LocalFileAnalytics a(file.string());
    // No Initialize: the first event opens the file.
    a.DesignEvent("ExchangeFishCoin:10");
    a.DesignEvent("say \"hi\"\n");
  }
  const auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["t"], 1);
  EXPECT_EQ(lines[1]["t"], 2);
  // The newline has to be escaped in the file; written raw, it would split this record in two.
  EXPECT_EQ(lines[1]["event"], "say \"hi\"\n");
  EXPECT_EQ(lines[2]["t"], 1);
  EXPECT_EQ(lines[3]["event"], "say \"hi\"\n");
}

TEST_F(AnalyticsFileTest, UnwritablePathIsLoggedOnceAndEventsAreDropped) {
  fs::create_directories(dir);
  const fs::path blocker = dir / "file";
  // A regular file stands where a folder is needed, so opening a path below it fails.
  std::ofstream(blocker) << "x";
  engine::LogCapture log;
  engine::LocalFileAnalytics a((blocker / "analytics.jsonl").string());
  a.Initialize();
  a.DesignEvent("LevelUp:2");
  a.DesignEvent("LevelUp:3");
  // Initialize and both events run into the same failure, yet one message is logged.
  EXPECT_EQ(log.Count("Analytics: cannot open"), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (blocker / "analytics.jsonl").string()));
}

TEST(AnalyticsMgrTest, ForwardsToTheServiceSetAndIsSilentWithoutOne) {
  engine::RecordingAnalytics rec;
  {
    engine::LogCapture log;
    AnalyticsMgr::Set(nullptr);
    AnalyticsMgr::Initialize();
    AnalyticsMgr::DesignEvent("LevelUp:9");
    EXPECT_TRUE(log.Lines().empty());
  }
  AnalyticsMgr::Set(&rec);
  AnalyticsMgr::Initialize();
  AnalyticsMgr::DesignEvent("BoatUpgrade:Capacity_2");
  const engine::AdEventInfo ad{engine::AdAction::Loaded, engine::AdKind::RewardedVideo, "Net",
                               "ad_Total_Reward_Loaded"};
  AnalyticsMgr::AdEvent(ad);
  // Detaches the service while rec is still alive; the static manager would otherwise keep a
  // pointer to a local. The event sent next must not reach rec.
  AnalyticsMgr::Set(nullptr);
  AnalyticsMgr::DesignEvent("after");
  EXPECT_EQ(rec.InitializeCount(), 1);
  EXPECT_EQ(rec.DesignEvents(), std::vector<std::string>{"BoatUpgrade:Capacity_2"});
  EXPECT_EQ(rec.AdEvents(), std::vector<engine::AdEventInfo>{ad});
  ASSERT_EQ(rec.Events().size(), 2u);
  EXPECT_TRUE(rec.Events()[0].design);
  EXPECT_FALSE(rec.Events()[1].design);
}

}  // namespace
