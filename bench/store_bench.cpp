// Cost of one saved write and one read, on disk (each write a synced transaction) and in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/local_save.h"
#include "platform/log/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"

namespace {

struct BenchStore {
  std::string dir;
  std::unique_ptr<engine::IStore> store;

  explicit BenchStore(bool onDisk) {
    if (!onDisk) {
      store = std::make_unique<engine::MemoryStore>();
      return;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tidecatch-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    store = engine::OpenSqliteStore(dir + "/progress.db").store;
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

void BM_SetInt(benchmark::State& state) {
  BenchStore s(state.range(0) != 0);
  if (!s.store) return state.SkipWithError("no store");
  std::int32_t i = 0;
  for (auto _ : state) s.store->SetInt("Exp", ++i);
}

void BM_SetDoubleText(benchmark::State& state) {
  BenchStore s(state.range(0) != 0);
  if (!s.store) return state.SkipWithError("no store");
  double gold = 12345678901234567.0;
  for (auto _ : state) s.store->SetString("Gold", LocalSave::DoubleToText(gold += 1.5));
}

void BM_GetInt(benchmark::State& state) {
  BenchStore s(state.range(0) != 0);
  if (!s.store) return state.SkipWithError("no store");
  for (int i = 0; i < 200; ++i) s.store->SetInt("Boat_101_" + std::to_string(i) + "_Lv", i);
  for (auto _ : state) benchmark::DoNotOptimize(s.store->GetInt("Boat_101_100_Lv"));
}

// Argument 1: SQLite in a temp folder; 0: memory.
BENCHMARK(BM_SetInt)->ArgName("sqlite")->Arg(1)->Arg(0);
BENCHMARK(BM_SetDoubleText)->ArgName("sqlite")->Arg(1)->Arg(0);
BENCHMARK(BM_GetInt)->ArgName("sqlite")->Arg(1)->Arg(0);

}  // namespace
