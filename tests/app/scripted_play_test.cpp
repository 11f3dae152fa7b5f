#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "app/command_line.h"
#include "app/input_script.h"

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
  EXPECT_EQ(rc, 0) << err.str();
  return nlohmann::json::parse(out.str());
}

}  // namespace

TEST(ScriptedPlay, ATripToTheFirstAreaAndBackSellsTheCatch) {
  nlohmann::json start = Play("", 2);
  nlohmann::json end = Play(kTrip, 3600);
  EXPECT_GT(end["gold"].get<double>(), start["gold"].get<double>()) << end.dump();
  EXPECT_GT(end["exp"].get<int>(), 0) << end.dump();
  EXPECT_LT(end["cargo"]["capacity"].get<int>(), end["cargo"]["limit"].get<double>()) << end.dump();
  EXPECT_GT(end["home"]["unloaded"].get<int>(), 0) << end.dump();
  // Back in the home island's range: within 10 units of its circle at (-2, 0, 4).
  auto p = end["boat"]["position"];
  EXPECT_LT(std::hypot(p[0].get<double>() + 2, p[2].get<double>() - 4), 10.0) << end.dump();
}

TEST(ScriptedPlay, TheSameSeedAndScriptGiveTheSameState) {
  EXPECT_EQ(Play(kTrip, 1200, 3).dump(), Play(kTrip, 1200, 3).dump());
}

TEST(ScriptedPlay, WithoutInputTheBoatStaysAtItsStart) {
  nlohmann::json end = Play("", 600);
  auto p = end["boat"]["position"];
  EXPECT_NEAR(p[0].get<double>(), -2, 1e-3);
  EXPECT_NEAR(p[2].get<double>(), 20, 1e-3);
  EXPECT_EQ(end["cargo"]["capacity"].get<int>(), 0);
  EXPECT_EQ(end["areas"].size(), 8u);
  for (const auto& area : end["areas"]) EXPECT_GT(area["liveFish"].get<int>(), 0) << area.dump();
}

TEST(InputScriptText, BadLinesAreNamedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"10 down 1", "s.txt:1: down needs a screen point: x y"},
      {"# fine\n10 fly 1 2", "s.txt:2: unknown action 'fly' (down, drag, up or key)"},
      {"x down 1 2", "s.txt:1: expected a frame number, not 'x'"},
      {"20 up 1 2\n10 down 1 2", "s.txt:2: frame 10 comes before the line above"},
      {"5 key Q sideways", "s.txt:1: key Q needs down or up"},
      {"5 key Nope down", "s.txt:1: unknown key 'Nope'"},
      {"5 drag 1 2 3", "s.txt:1: unexpected '3' at the end of the line"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(InputScriptText, EventsKeepTheirFramesAndOrder) {
  std::string error;
  auto script =
      InputScript::Parse("1 down 10 20 # press\n\n1 drag 30 40\n9 key a down\n", "s", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->Events().size(), 3u);
  EXPECT_EQ(script->Events()[1].kind, InputEvent::Kind::Drag);
  EXPECT_EQ(script->Events()[1].point.x, 30);
  EXPECT_EQ(script->Events()[2].key, engine::Key::A);
  EXPECT_EQ(script->LastFrame(), 9);
}

TEST(InputScriptText, AMissingFileIsACommandLineError) {
  std::ostringstream out, err;
  int rc =
      RunCommandLine({"--headless", "--frames", "1", "--input", "/nonexistent/s.txt"}, out, err);
  EXPECT_EQ(rc, 2);
  EXPECT_NE(err.str().find("cannot read the input script /nonexistent/s.txt"), std::string::npos);
}
