/*
 * Turns a JSON recipe into WAV bytes in one pass. SynthesizeWav parses the text, and the two
 * readers flatten both plain layers and score notes into one list of Layer values with defaults
 * and limits applied. Render then adds each of them into a shared float buffer, which is scaled by
 * its peak and packed by WavBytes. The readers return an error text, where empty means success,
 * and the first error ends the work. One Noise runs through all the layers, so the order of the
 * list decides which noise samples each one gets.
 */
#include "platform/audio/synth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/vec.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Long enough for a music loop; anything asked for beyond is cut there.
constexpr double kMaxLength = 120;

// Writes the low byte first, as WAV wants: 44100 (0xAC44) in 2 bytes becomes 44 AC.
void PutLe(std::vector<unsigned char>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

std::vector<unsigned char> WavBytes(const std::vector<int16_t>& pcm, int rate) {
  std::vector<unsigned char> b;
  uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte tag and size field, hence 36 and not the full 44
  // header bytes.
  PutLe(b, 36 + dataBytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(b, 16, 4);
  PutLe(b, 1, 2);  // PCM
  PutLe(b, 1, 2);  // mono
  PutLe(b, static_cast<uint32_t>(rate), 4);
  // Bytes per second: one channel of 2-byte samples, so 88200 at a rate of 44100.
  PutLe(b, static_cast<uint32_t>(rate * 2), 4);
  PutLe(b, 2, 2);
  PutLe(b, 16, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  PutLe(b, dataBytes, 4);
  for (int16_t s : pcm) PutLe(b, static_cast<uint16_t>(s), 2);
  return b;
}

// A small deterministic noise source: the same recipe always sounds the same.
struct Noise {
  // Must not be zero: the shifts and xors below would then yield zero for ever.
  uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on -1..1.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

enum class Wave { Sine, Triangle, Square, Noise };

// One sound to render, with pitches in Hz and times in seconds. The readers replace the zero
// length and release, which Render divides by.
struct Layer {
  Wave wave = Wave::Sine;
  double from = 440, to = 440;
  double start = 0, length = 0;
  double attack = 0.005, release = 0;
  double gain = 1;
};

// A value of the wrong type counts as absent and gives the default, with no error.
double Num(const Json& o, const char* key, double def) {
  return o.contains(key) && o[key].is_number() ? o[key].get<double>() : def;
}

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the pitch, so 81 gives 880 and
// 60 about 261.6.
double NoteHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Reads the sound parts of one layer object (or an instrument's layer), naming where it is wrong.
std::string ReadLayer(const Json& l, const std::string& where, Layer& out) {
  if (!l.is_object()) return "expected a layer object: " + where;
  if (l.contains("wave") && !l["wave"].is_string())
    return "expected a wave name: " + where + "/wave";
  // The type check above has to come first, since value() throws when the key holds something
  // other than a string.
  std::string wave = l.value("wave", std::string("sine"));
  if (wave == "sine")
    out.wave = Wave::Sine;
  else if (wave == "triangle")
    out.wave = Wave::Triangle;
  else if (wave == "square")
    out.wave = Wave::Square;
  else if (wave == "noise")
    out.wave = Wave::Noise;
  else
    return "unknown wave '" + wave + "': " + where + "/wave";
  return {};
}

std::string ReadLayers(const Json& j, double length, std::vector<Layer>& out) {
  if (!j.contains("layers") || !j["layers"].is_array()) return "expected a list of layers: /layers";
  for (size_t li = 0; li < j["layers"].size(); ++li) {
    const Json& l = j["layers"][li];
    Layer layer;
    if (auto err = ReadLayer(l, "/layers/" + std::to_string(li), layer); !err.empty()) return err;
    // A numeric "note" wins over "from".
    double pitch = l.contains("note") && l["note"].is_number() ? NoteHz(l["note"].get<double>())
                                                               : Num(l, "from", 440);
    // The floor of 1 Hz keeps the ratio to / from in Render finite and positive. Without "to" the
    // two are equal, which means no sweep.
    layer.from = std::max(1.0, pitch);
    layer.to = std::max(1.0, Num(l, "to", layer.from));
    layer.start = std::max(0.0, Num(l, "start", 0));
    // By default a layer fills what remains of the sound: with length 0.3 and start 0.1 it lasts
    // 0.2 s.
    layer.length = std::max(0.001, Num(l, "length", length - layer.start));
    layer.attack = std::max(0.0005, Num(l, "attack", 0.005));
    layer.release = std::max(0.001, Num(l, "release", layer.length * 0.8));
    layer.gain = Num(l, "gain", 1.0);
    out.push_back(layer);
  }
  return {};
}

// A score: each note of a sequence plays every layer of its instrument, pitched by the layer's
// ratio to the note.
std::string ReadSequences(const Json& j, std::vector<Layer>& out) {
  if (!j.contains("sequence")) return {};
  if (!j["sequence"].is_array()) return "expected a list of parts: /sequence";
  const Json empty = Json::object();
  // Binds a reference without copying, so the empty object must outlive it. With no instruments
  // given, any part fails below as naming an unknown one.
  const Json& instruments = j.contains("instruments") ? j["instruments"] : empty;
  if (!instruments.is_object()) return "expected instruments by name: /instruments";
  for (size_t pi = 0; pi < j["sequence"].size(); ++pi) {
    const Json& part = j["sequence"][pi];
    const std::string where = "/sequence/" + std::to_string(pi);
    if (!part.is_object()) return "expected a part object: " + where;
    if (!part.contains("instrument") || !part["instrument"].is_string())
      return "expected an instrument name: " + where + "/instrument";
    const std::string name = part["instrument"].get<std::string>();
    if (!instruments.contains(name) || !instruments[name].is_array())
      return "unknown instrument '" + name + "': " + where + "/instrument";
    const Json& voice = instruments[name];
    // Built once per part, then copied for each note with pitch, start, length and gain filled in.
    std::vector<std::pair<Layer, double>> templates;  // a layer and its pitch ratio
    for (size_t vi = 0; vi < voice.size(); ++vi) {
      Layer t;
      const std::string at = "/instruments/" + name + "/" + std::to_string(vi);
      if (auto err = ReadLayer(voice[vi], at, t); !err.empty()) return err;
      t.attack = std::max(0.0005, Num(voice[vi], "attack", 0.005));
      // -1 marks a missing release, because its default depends on the length of each note, not
      // known until the note loop.
      t.release = Num(voice[vi], "release", -1);
      t.gain = Num(voice[vi], "gain", 1.0);
      templates.push_back({t, std::max(0.001, Num(voice[vi], "ratio", 1.0))});
    }
    const double offset = Num(part, "offset", 0), transpose = Num(part, "transpose", 0);
    const double partGain = Num(part, "gain", 1);
    if (!part.contains("notes") || !part["notes"].is_array())
      return "expected a list of notes: " + where + "/notes";
    for (size_t ni = 0; ni < part["notes"].size(); ++ni) {
      const Json& n = part["notes"][ni];
      bool ok = n.is_array() && (n.size() == 3 || n.size() == 4);
      for (size_t k = 0; ok && k < n.size(); ++k) ok = n[k].is_number();
      if (!ok)
        return "expected [start, note, length] or [start, note, length, gain]: " + where +
               "/notes/" + std::to_string(ni);
      const double start = offset + n[0].get<double>();
      const double hz = NoteHz(n[1].get<double>() + transpose);
      const double len = std::max(0.001, n[2].get<double>());
      const double gain = partGain * (n.size() == 4 ? n[3].get<double>() : 1.0);
      for (const auto& [t, ratio] : templates) {
        Layer l = t;
        // Equal ends select the steady pitch path in Render. Note 60 with ratio 4 gives about
        // 1046.5 Hz.
        l.from = l.to = std::max(1.0, hz * ratio);
        l.start = std::max(0.0, start);
        l.length = len;
        l.release = std::max(0.001, t.release > 0 ? t.release : len * 0.8);
        l.gain = t.gain * gain;
        out.push_back(l);
      }
    }
  }
  return {};
}

// Adds one layer into the mix. Past its attack the envelope falls by a constant factor a
// sample, and a steady pitch turns a rotation instead of calling sin each sample, so a long
// score renders in a blink; once it is inaudible the layer stops.
void Render(const Layer& l, int rate, bool wrap, Noise& noise, std::vector<float>& mix) {
  const size_t total = mix.size();
  const double length = static_cast<double>(total) / rate;
  double start = l.start;
  // A start past the end is dropped, or folded back in a loop: second 9 of an 8 second loop
  // becomes second 1.
  if (start >= length) {
    if (!wrap) return;
    start = std::fmod(start, length);
  }
  const size_t s0 = static_cast<size_t>(start * rate);
  const size_t n = static_cast<size_t>(std::min(l.length, kMaxLength) * rate);
  const size_t attackSamples = static_cast<size_t>(l.attack * rate);
  // The envelope reaches e^-3, about 5%, one release time after the attack, and the cutoff of 1e-5
  // after about 3.8 release times.
  const double decay = std::exp(-3.0 / (l.release * rate));
  const bool sweep = l.to != l.from;
  // Multiplying by this at each sample covers the whole ratio over the layer's length: 520 to 1040
  // Hz in 0.12 s at 44100 is 5292 steps of 2^(1/5292).
  const double sweepStep = sweep ? std::pow(l.to / l.from, 1.0 / (l.length * rate)) : 1.0;
  double f = l.from, phase = 0, env = 1;
  const double w = 2 * kPi * l.from / rate;
  const double cw = std::cos(w), sw = std::sin(w);
  double re = 1, im = 0;  // the rotation: im is sin of the phase
  for (size_t i = 0; i < n; ++i) {
    size_t at = s0 + i;
    if (at >= total) {
      if (!wrap) break;
      // The remainder, rather than one subtraction, lets a layer longer than the loop go round
      // several times.
      at %= total;
    }
    double v;
    if (l.wave == Wave::Sine && !sweep) {
      v = im;
      // Kept aside because the new im still needs the old re.
      double r2 = re * cw - im * sw;
      im = im * cw + re * sw;
      re = r2;
    } else {
      // The phase counts cycles, not radians, and stays in 0..1, which the wave formulas below
      // rely on: the triangle runs from 1 at phase 0 to -1 at 0.5 and back.
      phase += f / rate;
      phase -= std::floor(phase);
      f *= sweepStep;
      if (l.wave == Wave::Sine)
        v = std::sin(2 * kPi * phase);
      else if (l.wave == Wave::Triangle)
        v = 4 * std::fabs(phase - 0.5) - 1;
      else if (l.wave == Wave::Square)
        v = phase < 0.5 ? 0.6 : -0.6;
      else
        v = noise.Next();
    }
    double shape = 1;
    // The attack rises in a straight line from 0 while env stays at 1; the decay starts only after
    // it. With zero attack samples this branch is skipped, so nothing is divided by zero.
    if (i < attackSamples) {
      shape = static_cast<double>(i) / attackSamples;
    } else {
      env *= decay;
      if (env < 1e-5) break;
    }
    mix[at] += static_cast<float>(v * shape * env * l.gain);
  }
}

}  // namespace

SynthResult SynthesizeWav(const std::string& recipeJson, int rate) {
  SynthResult r;
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  Json j = Json::parse(recipeJson, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    r.error = "not valid JSON";
    return r;
  }
  const double length = std::clamp(Num(j, "length", 0.3), 0.01, kMaxLength);
  const double volume = std::clamp(Num(j, "volume", 0.7), 0.0, 1.0);
  // A loop's tails run on into its start, so it comes round without a seam.
  const bool wrap = j.contains("wrap") && j["wrap"].is_boolean() && j["wrap"].get<bool>();
  std::vector<Layer> layers;
  // A recipe with only a score is valid, but ReadLayers insists on a list, so it gets an empty
  // one.
  if (j.contains("sequence") && !j.contains("layers")) j["layers"] = Json::array();
  if (auto err = ReadLayers(j, length, layers); !err.empty()) {
    r.error = err;
    return r;
  }
  if (auto err = ReadSequences(j, layers); !err.empty()) {
    r.error = err;
    return r;
  }
  std::vector<float> mix(static_cast<size_t>(length * rate), 0.0f);
  Noise noise;
  for (const Layer& l : layers) Render(l, rate, wrap, noise, mix);
  // The floor keeps a silent mix from dividing by zero. Since the peak is scaled out, layer gains
  // matter only relative to each other.
  float peak = 1e-6f;
  for (float v : mix) peak = std::max(peak, std::fabs(v));
  std::vector<int16_t> pcm(mix.size());
  // The loudest sample lands on volume * 32000, inside the 16-bit limit of 32767: volume 0.7 peaks
  // at 22400.
  for (size_t i = 0; i < mix.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(mix[i] / peak * volume * 32000.0));
  r.wav = WavBytes(pcm, rate);
  return r;
}

}  // namespace engine
