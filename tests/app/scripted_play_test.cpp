/*
 * Plays whole games through the command line entry point and judges them by the JSON state they
 * print at the end. Each run gets a frame count, a seed and perhaps an input script, and shares
 * nothing with the next but the process. The tests compare runs with each other or with known
 * places on the map.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "app/command_line.h"

namespace {

const std::string kTrip = TIDECATCH_SOURCE_DIR "/tests/scripts/play/sea_trip.txt";

nlohmann::json Play(const std::string& script, int frames, uint64_t seed = 7) {
  std::ostringstream out, err;
  std::vector<std::string> args = {"--headless",     "--frames", std::to_string(frames),
                                   "--memory-store", "--seed",   std::to_string(seed),
                                   "--dump-state"};
  if (!script.empty()) {
    args.push_back("--input");
    args.push_back(script);
  }
  int rc = RunCommandLine(args, out, err);
  // ASSERT_EQ needs a function returning void, so a failed run is noted here with its error text
  // and the parse still follows.
  EXPECT_EQ(rc, 0) << err.str();
  return nlohmann::json::parse(out.str());
}

}  // namespace

TEST(ScriptedPlay, ATripToTheFirstAreaAndBackSellsTheCatch) {
  // Two frames without input give the gold a game starts with.
  nlohmann::json start = Play("", 2);
  nlohmann::json end = Play(kTrip, 3600);
  EXPECT_GT(end["gold"].get<double>(), start["gold"].get<double>()) << end.dump();
  EXPECT_GT(end["exp"].get<int>(), 0) << end.dump();
  EXPECT_LT(end["world"]["cargo"]["capacity"].get<int>(),
            end["world"]["cargo"]["limit"].get<double>())
      << end.dump();
  EXPECT_GT(end["world"]["home"]["unloaded"].get<int>(), 0) << end.dump();
  // Back in the home island's range: within 12 units of its circle at (-2, 0, 4).
  auto p = end["world"]["boat"]["position"];
  // Adding 2 and subtracting 4 measures from the circle's centre. The start at (-2, 20) is 16
  // units away, so a boat that never moved would fail.
  EXPECT_LT(std::hypot(p[0].get<double>() + 2, p[2].get<double>() - 4), 12.0) << end.dump();
}

TEST(ScriptedPlay, TheSameSeedAndScriptGiveTheSameState) {
  EXPECT_EQ(Play(kTrip, 1200, 3).dump(), Play(kTrip, 1200, 3).dump());
}

TEST(ScriptedPlay, WithoutInputTheBoatStaysAtItsStart) {
  nlohmann::json end = Play("", 600);
  auto p = end["world"]["boat"]["position"];
  EXPECT_NEAR(p[0].get<double>(), -2, 1e-3);
  EXPECT_NEAR(p[2].get<double>(), 20, 1e-3);
  EXPECT_EQ(end["world"]["cargo"]["capacity"].get<int>(), 0);
  EXPECT_EQ(end["world"]["areas"].size(), 8u);
  for (const auto& area : end["world"]["areas"])
    EXPECT_GT(area["liveFish"].get<int>(), 0) << area.dump();
}
