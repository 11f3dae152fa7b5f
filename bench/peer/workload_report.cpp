// The report both runs print: allocations, breakdown, repeatability and, last, RESULT.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "workload.h"

namespace peer {

// Feeds the bytes lowest first by shifting, so the hash does not depend on the machine's byte
// order. The order of Add calls does change it.
void StateHash::Add(uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    hash_ ^= (value >> (8 * i)) & 0xFFu;
    hash_ *= 1099511628211ull;
  }
}

// Hashes the exact bits, so results that differ only in the last digit, or 0.0 and -0.0, count as
// different.
void StateHash::Add(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Add(bits);
}

void PrintReport(const Report& r) {
  // Stands in as the divisor when no frame was run, so the averages print as 0.
  double frames = r.frames > 0 ? static_cast<double>(r.frames) : 1.0;
  std::vector<double> sorted = r.frameSeconds;
  std::sort(sorted.begin(), sorted.end());
  double median = 0;
  if (!sorted.empty()) {
    size_t n = sorted.size();
    // An even count averages the middle pair: 1, 2, 3 and 4 ms give 2.5.
    median = n % 2 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
  }
  double total = 0;
  for (double s : r.frameSeconds) total += s;
  // What the three timed parts leave of the frame time. Rounding can take it slightly below zero,
  // so it is raised to 0 when printed.
  double other = total - r.fishSeconds - r.physicsSeconds - r.fanSeconds;
  std::printf("allocations after_first_second=%ld frames=%ld\n", r.allocationsAfterFirstSecond,
              r.countedFrames);
  std::printf("breakdown ms/frame: fish_logic=%.4f physics_step=%.4f fans=%.4f other=%.4f\n",
              1e3 * r.fishSeconds / frames, 1e3 * r.physicsSeconds / frames,
              1e3 * r.fanSeconds / frames, 1e3 * std::max(0.0, other) / frames);
  std::printf("repeatability fish_state=%016" PRIx64 " seen_checksum=%016" PRIx64
              " seen_total=%" PRIu64 "\n",
              r.fishHash, r.seenChecksum, r.seenTotal);
  std::printf(
      "RESULT engine=%s frames=%ld fish=%d rays_per_frame=%.1f wall_s=%.3f "
      "ms_per_frame_avg=%.4f ms_per_frame_median=%.4f\n",
      r.engine.c_str(), r.frames, r.fish, static_cast<double>(r.rays) / frames, r.wallSeconds,
      1e3 * total / frames, 1e3 * median);
  std::fflush(stdout);
}

}  // namespace peer
