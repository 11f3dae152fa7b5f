#pragma once
// The one random source every draw of the game goes through, so a run is a function of its seed.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();
  // Uniform integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [min, max] (both ends reachable, as game code expects of a float range).
  static float Range(float min, float max);
  // Uniform float in [0, 1].
  static float Value();

 private:
  static std::mt19937_64& Engine();
};

}  // namespace engine
