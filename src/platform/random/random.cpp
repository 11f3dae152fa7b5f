#include "platform/random/random.h"

namespace engine {
namespace {
uint64_t g_seed = 20261223;
}

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine(g_seed);
  return engine;
}

void Random::Seed(uint64_t seed) {
  g_seed = seed;
  Engine().seed(seed);
}

uint64_t Random::CurrentSeed() {
  return g_seed;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Our own mapping instead of std::uniform_int_distribution keeps a seed's run the same on
  // every standard library.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Engine()() % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that 1.0 is reachable.
  return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace engine
