#pragma once
// Renders a sound recipe (JSON) into a 16-bit mono WAV, so the game's effects are made from a
// few numbers in content instead of recorded files.
//
//   { "length": 0.3, "volume": 0.7,
//     "layers": [ { "wave": "sine", "from": 520, "to": 1040, "start": 0, "length": 0.12,
//                   "attack": 0.004, "release": 0.1, "gain": 1.0 } ] }
//
// wave: sine, triangle, square or noise; from/to sweep the pitch exponentially.
#include <string>
#include <vector>

namespace engine {

struct SynthResult {
  std::vector<unsigned char> wav;
  std::string error;  // "<what>: <json path>" when the recipe is wrong
};

SynthResult SynthesizeWav(const std::string& recipeJson, int sampleRate = 44100);

}  // namespace engine
