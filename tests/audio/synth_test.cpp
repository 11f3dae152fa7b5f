// Sound recipes: a damaged recipe is refused with the place named, an odd one still renders.
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

namespace {

constexpr int kRate = 8000;

size_t Samples(const engine::SynthResult& r) {
  return r.wav.size() < 44 ? 0 : (r.wav.size() - 44) / 2;
}

TEST(SynthTest, DamagedRecipesNameWhereTheyAreWrong) {
  struct Case {
    const char* recipe;
    const char* error;
  };
  const Case cases[] = {
      {R"({"layers": [)", "not valid JSON"},
      {R"([1, 2])", "not valid JSON"},
      {R"({"length": 0.2})", "expected a list of layers: /layers"},
      {R"({"layers": [{"wave": "sine"}, 8]})", "expected a layer object: /layers/1"},
      {R"({"layers": [{"wave": 8}]})", "expected a wave name: /layers/0/wave"},
      {R"({"layers": [{"wave": ["sine"]}]})", "expected a wave name: /layers/0/wave"},
      {R"({"layers": [{"wave": "saw"}]})", "unknown wave 'saw': /layers/0/wave"},
  };
  for (const Case& c : cases) {
    engine::SynthResult r = engine::SynthesizeWav(c.recipe, kRate);
    EXPECT_EQ(r.error, c.error) << c.recipe;
    EXPECT_TRUE(r.wav.empty()) << c.recipe;
  }
}

TEST(SynthTest, LayersReachingFarPastTheSoundStopAtItsEnd) {
  struct Case {
    const char* recipe;
    size_t samples;
  };
  const Case cases[] = {
      {R"({"length": 0.25, "layers": [{"length": 7.1e298, "attack": 0.01}]})", 2000},
      {R"({"length": 0.25, "layers": [{"start": 1e300}, {"start": 0.1}]})", 2000},
      {R"({"length": 1e300, "layers": [{"wave": "noise"}]})", 80000},
      {R"({"length": 0.5, "layers": []})", 4000},
  };
  for (const Case& c : cases) {
    engine::SynthResult r = engine::SynthesizeWav(c.recipe, kRate);
    EXPECT_EQ(r.error, "") << c.recipe;
    EXPECT_EQ(Samples(r), c.samples) << c.recipe;
  }
}

TEST(SynthTest, ALayerStartingAfterTheEndAddsNothing) {
  const auto alone = engine::SynthesizeWav(R"({"length": 0.2, "layers": [{"from": 300}]})", kRate);
  const auto withLate = engine::SynthesizeWav(
      R"({"length": 0.2, "layers": [{"from": 300}, {"wave": "noise", "start": 5e200}]})", kRate);
  ASSERT_EQ(alone.error, "");
  EXPECT_EQ(alone.wav, withLate.wav);
}

}  // namespace
