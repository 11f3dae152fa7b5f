#include "platform/audio/synth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/vec.h"

namespace engine {
namespace {

void PutLe(std::vector<unsigned char>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

std::vector<unsigned char> WavBytes(const std::vector<int16_t>& pcm, int rate) {
  std::vector<unsigned char> b;
  uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  PutLe(b, 36 + dataBytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(b, 16, 4);
  PutLe(b, 1, 2);  // PCM
  PutLe(b, 1, 2);  // mono
  PutLe(b, static_cast<uint32_t>(rate), 4);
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
  uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

}  // namespace

SynthResult SynthesizeWav(const std::string& recipeJson, int rate) {
  SynthResult r;
  nlohmann::json j = nlohmann::json::parse(recipeJson, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    r.error = "not valid JSON";
    return r;
  }
  auto num = [](const nlohmann::json& o, const char* key, double def) {
    return o.contains(key) && o[key].is_number() ? o[key].get<double>() : def;
  };
  double length = std::clamp(num(j, "length", 0.3), 0.01, 10.0);
  double volume = std::clamp(num(j, "volume", 0.7), 0.0, 1.0);
  if (!j.contains("layers") || !j["layers"].is_array()) {
    r.error = "expected a list of layers: /layers";
    return r;
  }
  std::vector<float> mix(static_cast<size_t>(length * rate), 0.0f);
  Noise noise;
  for (size_t li = 0; li < j["layers"].size(); ++li) {
    const nlohmann::json& l = j["layers"][li];
    const std::string where = "/layers/" + std::to_string(li);
    if (!l.is_object()) {
      r.error = "expected a layer object: " + where;
      return r;
    }
    if (l.contains("wave") && !l["wave"].is_string()) {
      r.error = "expected a wave name: " + where + "/wave";
      return r;
    }
    std::string wave = l.value("wave", std::string("sine"));
    if (wave != "sine" && wave != "triangle" && wave != "square" && wave != "noise") {
      r.error = "unknown wave '" + wave + "': " + where + "/wave";
      return r;
    }
    double from = std::max(1.0, num(l, "from", 440)), to = std::max(1.0, num(l, "to", from));
    double start = std::max(0.0, num(l, "start", 0));
    double len = std::max(0.001, num(l, "length", length - start));
    double attack = std::max(0.0005, num(l, "attack", 0.005));
    double release = std::max(0.001, num(l, "release", len * 0.8));
    double gain = num(l, "gain", 1.0);
    double phase = 0;
    // Nothing past the end of the sound is heard, so counts stop there and stay representable.
    if (start >= length) continue;
    size_t s0 = static_cast<size_t>(start * rate);
    size_t n = static_cast<size_t>(std::min(len, length) * rate);
    for (size_t i = 0; i < n && s0 + i < mix.size(); ++i) {
      double t = static_cast<double>(i) / rate;
      double f = from * std::pow(to / from, t / len);
      phase += f / rate;
      phase -= std::floor(phase);
      double v;
      if (wave == "sine")
        v = std::sin(2 * kPi * phase);
      else if (wave == "triangle")
        v = 4 * std::fabs(phase - 0.5) - 1;
      else if (wave == "square")
        v = phase < 0.5 ? 0.6 : -0.6;
      else
        v = noise.Next();
      double env = std::min(1.0, t / attack) * std::exp(-std::max(0.0, t - attack) / release * 3.0);
      mix[s0 + i] += static_cast<float>(v * env * gain);
    }
  }
  float peak = 1e-6f;
  for (float v : mix) peak = std::max(peak, std::fabs(v));
  std::vector<int16_t> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(mix[i] / peak * volume * 32000.0));
  r.wav = WavBytes(pcm, rate);
  return r;
}

}  // namespace engine
