#pragma once
// Renders a sound recipe (JSON) into a 16-bit mono WAV, so the game's effects are made from a
// few numbers in content instead of recorded files.
//
//   { "length": 0.3, "volume": 0.7,
//     "layers": [ { "wave": "sine", "from": 520, "to": 1040, "start": 0, "length": 0.12,
//                   "attack": 0.004, "release": 0.1, "gain": 1.0 } ] }
//
// wave: sine, triangle, square or noise; from/to sweep the pitch exponentially ("note": a MIDI
// note number instead of "from"). The whole is scaled so its peak is "volume" of full scale,
// and lasts "length" seconds (at most 120).
//
// Music adds instruments (named lists of layers, each pitched by its "ratio" to the note) and a
// score of parts, each an instrument playing notes [start, note, length] or [..., gain]:
//
//   { "length": 8, "volume": 0.2, "wrap": true,
//     "instruments": { "marimba": [ { "ratio": 1, "release": 0.3 },
//                                   { "ratio": 4, "release": 0.05, "gain": 0.2 } ] },
//     "sequence": [ { "instrument": "marimba", "offset": 0, "transpose": 0, "gain": 1,
//                     "notes": [ [0, 60, 0.5], [0.5, 64, 0.5, 0.8] ] } ] }
//
// "wrap" lets tails that run past the end sound again from the start, for seamless loops.
#include <string>
#include <vector>

namespace engine {

struct SynthResult {
  std::vector<unsigned char> wav;
  std::string error;  // "<what>: <json path>" when the recipe is wrong
};

SynthResult SynthesizeWav(const std::string& recipeJson, int sampleRate = 44100);

}  // namespace engine
