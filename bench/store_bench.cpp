// Cost of one saved write and one read, on disk (each write a synced transaction) and in memory;
// and what a write costs the game thread through the queue the game plays on, with the disk
// free and with another program holding the store's write lock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/local_save.h"
#include "platform/log/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/queued_store.h"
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

// Game-thread time of one write into the queued store over SQLite on disk. Argument 1: another
// connection holds a write transaction the whole time, so every commit waits and fails (the
// queue folds what waits); 0: the disk is free.
void BM_QueuedSetInt(benchmark::State& state) {
  BenchStore s(true);
  if (!s.store) return state.SkipWithError("no store");
  sqlite3* other = nullptr;
  if (state.range(0) != 0) {
    sqlite3_open((s.dir + "/progress.db").c_str(), &other);
    if (sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES ('x', 'int', 1)",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
      return state.SkipWithError("cannot hold the write lock");
  }
  engine::Log::SetConsoleEnabled(false);
  {
    engine::QueuedStore queued(std::move(s.store));
    std::int32_t i = 0;
    for (auto _ : state) {
      queued.SetInt("Exp", ++i);
      queued.SetString("Gold", "12345.5");
    }
    state.SetItemsProcessed(state.iterations() * 2);
    if (other) {
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
    }
    queued.Flush(5);
  }
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_QueuedSetInt)->ArgName("busy")->Arg(0)->Arg(1)->UseRealTime();

// Argument 1: SQLite in a temp folder; 0: memory.
BENCHMARK(BM_SetInt)->ArgName("sqlite")->Arg(1)->Arg(0);
BENCHMARK(BM_SetDoubleText)->ArgName("sqlite")->Arg(1)->Arg(0);
BENCHMARK(BM_GetInt)->ArgName("sqlite")->Arg(1)->Arg(0);

}  // namespace
