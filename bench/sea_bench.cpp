#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "busy_sea.h"

// One full frame of the busy sea: physics, fish, boat, bots, catch fans, flights, effects.
static void BM_SeaFrame(benchmark::State& state) {
  BusySea sea;
  if (!sea.BotsBought()) state.SkipWithError("the bots were not bought");
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    long before = alloc_counter::Count();
    sea.Session().RunFrames(1);
    allocations += alloc_counter::Count() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
}
BENCHMARK(BM_SeaFrame)->Unit(benchmark::kMicrosecond);

// The same frame's ray casts alone: both catch fans of the boat swept once.
static void BM_SeaCatchFans(benchmark::State& state) {
  BusySea sea;
  long allocations = 0;
  long sweeps = 0;
  for (auto _ : state) {
    long before = alloc_counter::Count();
    sea.SweepCatchFans();
    allocations += alloc_counter::Count() - before;
    ++sweeps;
  }
  state.counters["allocs/sweep"] = benchmark::Counter(static_cast<double>(allocations) / sweeps);
}
BENCHMARK(BM_SeaCatchFans)->Unit(benchmark::kMicrosecond);
