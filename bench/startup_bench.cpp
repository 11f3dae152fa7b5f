#include <benchmark/benchmark.h>

#include "app/game_session.h"
#include "platform/log/log.h"

// Start-up as a player sees it: the session is built, the first frame loads every table and
// initialises every manager.
static void BM_StartUp(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    SessionConfig config;
    config.memoryStore = true;
    config.seed = 1;
    GameSession session(config);
    session.Boot();
    session.RunFrames(1);
  }
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);
