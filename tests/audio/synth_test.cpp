// Sound recipes: a damaged recipe is refused with the place named, an odd one still renders.
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 8000;

// Takes off the 44 header bytes and counts two bytes per mono sample, so 4044 bytes give 2000. The
// size check comes first because the subtraction is unsigned: an empty wav would otherwise wrap
// round to a huge count instead of 0.
size_t Samples(const engine::SynthResult& r) {
  return r.wav.size() < 44 ? 0 : (r.wav.size() - 44) / 2;
}

// Each error is compared whole, path included. Indexes in the path count from 0, so /layers/1 is
// the second layer, and the sound one before it does not hide the damage.
TEST(SynthTest, DamagedRecipesNameWhereTheyAreWrong) {
  struct Case {
    const char* recipe;
    const char* error;
  };
  // The array [1, 2] parses as JSON but is refused with the same words as broken text, since a
  // recipe has to be an object at the top.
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
    // A refused recipe gives no bytes at all, not even a header, so an error never comes with half
    // a sound.
    EXPECT_TRUE(r.wav.empty()) << c.recipe;
  }
}

// Huge numbers must neither fail nor stretch the buffer. At 8000 samples a second, 0.25 s gives
// 2000 however far a layer reaches, while a length of 1e300 is held to 960000 samples, which is
// 120 s. An empty layer list is still a valid sound of its full length.
TEST(SynthTest, LayersReachingFarPastTheSoundStopAtItsEnd) {
  struct Case {
    const char* recipe;
    size_t samples;
  };
  const Case cases[] = {
      {R"({"length": 0.25, "layers": [{"length": 7.1e298, "attack": 0.01}]})", 2000},
      {R"({"length": 0.25, "layers": [{"start": 1e300}, {"start": 0.1}]})", 2000},
      {R"({"length": 1e300, "layers": [{"wave": "noise"}]})", 960000},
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
  // Checked before the comparison because two refused recipes would both have an empty wav and so
  // compare equal.
  ASSERT_EQ(alone.error, "");
  EXPECT_EQ(alone.wav, withLate.wav);
}

std::vector<int16_t> Pcm(const engine::SynthResult& r) {
  std::vector<int16_t> out(Samples(r));
  // Samples are stored low byte first after the header: the bytes 0x00, 0x40 make 0x4000, or
  // 16384.
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<int16_t>(r.wav[44 + 2 * i] | r.wav[45 + 2 * i] << 8);
  return out;
}

// Upward zero crossings per second in a stretch: the pitch of a plain tone.
double Pitch(const std::vector<int16_t>& pcm, double from, double to, int rate) {
  int crossings = 0;
  size_t a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
  // Starts one past the beginning so that pcm[i - 1] exists even when the stretch starts at 0.
  // Over 0.6 s a 440 Hz tone crosses about 264 times, and 264 / 0.6 is 440; one crossing more or
  // less moves the result by under 2 Hz.
  for (size_t i = a + 1; i < b && i < pcm.size(); ++i)
    if (pcm[i - 1] < 0 && pcm[i] >= 0) ++crossings;
  return crossings / (to - from);
}

// The stretch is cut to the samples there are, and an empty one gives 0. A check for silence
// therefore means something only if the sound is known to reach that far.
int Peak(const std::vector<int16_t>& pcm, double from, double to, int rate) {
  int peak = 0;
  for (size_t i = static_cast<size_t>(from * rate);
       i < static_cast<size_t>(to * rate) && i < pcm.size(); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
  return peak;
}

TEST(SynthTest, AScorePlaysEachNoteOfItsPartsAtItsTimeAndPitch) {
  // A4 then, a second later, A5 an octave up through the part's transpose; the instrument's
  // second layer an octave over each note, quietly.
  const char* recipe = R"({"length": 2, "volume": 0.5,
    "instruments": {"bell": [{"ratio": 1, "release": 5}, {"ratio": 2, "release": 5, "gain": 0.05}]},
    "sequence": [{"instrument": "bell", "notes": [[0, 69, 0.8]]},
                 {"instrument": "bell", "offset": 1, "transpose": 12, "notes": [[0, 69, 0.8, 0.5]]}]})";
  auto r = engine::SynthesizeWav(recipe, kRate);
  ASSERT_EQ(r.error, "");
  auto pcm = Pcm(r);
  ASSERT_EQ(pcm.size(), 2u * kRate);
  // The stretch keeps clear of the note's start and its end at 0.8 s. The overtone at gain 0.05 is
  // too weak to add crossings of its own, so the count follows the main layer.
  EXPECT_NEAR(Pitch(pcm, 0.1, 0.7, kRate), 440, 12);
  // The part's offset moves its note from 0 to 1 s, and the transpose makes note 69 into 81, twice
  // 440 Hz.
  EXPECT_NEAR(Pitch(pcm, 1.1, 1.7, kRate), 880, 20);
  EXPECT_EQ(Peak(pcm, 0.85, 0.99, kRate), 0) << "a note ends at its length";
  // The loudest point lands at volume times 32000, here 16000; the second note, at gain 0.5, is
  // expected near 8000.
  EXPECT_NEAR(Peak(pcm, 0, 0.8, kRate), 0.5 * 32000, 200) << "the loudest part is at the volume";
  EXPECT_NEAR(Peak(pcm, 1, 1.8, kRate), 0.25 * 32000, 800) << "the second note at half gain";
}

// The layer runs from 0.9 to 1.3 s in a sound of 1 s. Unwrapped, the last 0.3 s is cut off;
// wrapped, it is heard from 0 to 0.3 s.
TEST(SynthTest, AWrappedLoopSoundsItsLastTailAtItsStart) {
  const char* plain = R"({"length": 1, "layers": [{"start": 0.9, "length": 0.4, "release": 5}]})";
  // Position 1 is just after the opening brace, so the two recipes differ in the wrap setting
  // alone.
  const std::string wrapped = std::string(plain).insert(1, R"("wrap": true, )");
  auto a = Pcm(engine::SynthesizeWav(plain, kRate)), b = Pcm(engine::SynthesizeWav(wrapped, kRate));
  EXPECT_EQ(Peak(a, 0, 0.25, kRate), 0);
  EXPECT_GT(Peak(b, 0, 0.25, kRate), 10000) << "the tail comes round to the start";
  // Lies between the end of the wrapped tail at 0.3 s and the layer's start at 0.9 s, so the
  // middle must stay silent.
  EXPECT_EQ(Peak(b, 0.35, 0.85, kRate), 0);
}

TEST(SynthTest, DamagedScoresNameWhereTheyAreWrong) {
  struct Case {
    const char* recipe;
    const char* error;
  };
  // An empty layer object is a valid instrument, which lets the last three cases get as far as
  // their notes. The bad wave is reported under /instruments even though its part has no notes to
  // play.
  const Case cases[] = {
      {R"({"sequence": 3})", "expected a list of parts: /sequence"},
      {R"({"instruments": [], "sequence": []})", "expected instruments by name: /instruments"},
      {R"({"sequence": [7]})", "expected a part object: /sequence/0"},
      {R"({"sequence": [{"notes": []}]})", "expected an instrument name: /sequence/0/instrument"},
      {R"({"sequence": [{"instrument": "harp", "notes": []}]})",
       "unknown instrument 'harp': /sequence/0/instrument"},
      {R"({"instruments": {"a": [{"wave": "saw"}]}, "sequence": [{"instrument": "a", "notes": []}]})",
       "unknown wave 'saw': /instruments/a/0/wave"},
      {R"({"instruments": {"a": [{}]}, "sequence": [{"instrument": "a"}]})",
       "expected a list of notes: /sequence/0/notes"},
      {R"({"instruments": {"a": [{}]}, "sequence": [{"instrument": "a", "notes": [[0, 60]]}]})",
       "expected [start, note, length] or [start, note, length, gain]: /sequence/0/notes/0"},
      {R"({"instruments": {"a": [{}]}, "sequence": [{"instrument": "a", "notes": [[0, "C", 1]]}]})",
       "expected [start, note, length] or [start, note, length, gain]: /sequence/0/notes/0"},
  };
  for (const Case& c : cases) {
    engine::SynthResult r = engine::SynthesizeWav(c.recipe, kRate);
    EXPECT_EQ(r.error, c.error) << c.recipe;
    EXPECT_TRUE(r.wav.empty()) << c.recipe;
  }
}

}  // namespace
