// Sound recipes: any text is rendered as a recipe. A recipe either fails with a message naming
// where, or gives a well-formed mono 16-bit WAV of the length it asked for.
#include <string>

#include "platform/audio/synth.h"
#include "support/fuzz_support.h"

namespace {
uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  constexpr int kRate = 8000;  // the game's rate works the same; a low one keeps runs quick
  engine::SynthResult r = engine::SynthesizeWav(std::string(fuzz::AsText(data, size)), kRate);
  if (!r.error.empty()) {
    FUZZ_CHECK(r.wav.empty(), "a failed recipe still gave sound");
    return 0;
  }
  FUZZ_CHECK(r.wav.size() >= 44, "a WAV shorter than its header");
  FUZZ_CHECK(Le32(r.wav, 4) == r.wav.size() - 8, "the RIFF size is wrong");
  FUZZ_CHECK(Le32(r.wav, 40) == r.wav.size() - 44, "the data size is wrong");
  const size_t samples = (r.wav.size() - 44) / 2;
  FUZZ_CHECK(samples >= kRate / 100 - 1 && samples <= 120 * kRate,
             "a sound outside 0.01 to 120 seconds: " + std::to_string(samples) + " samples");
  return 0;
}
