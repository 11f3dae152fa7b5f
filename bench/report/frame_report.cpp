// One run that puts the figures that matter side by side: the full headless frame of a busy sea,
// the same frame's ray casts alone, heap allocations per frame in steady play, a cold start,
// one durable store write, and what a write costs the game thread through the queue it plays on.
//
//   tidecatch_frame_report [--frames N] [--warm-up N] [--trace-allocations [TOP]]
//                          [--benchmark_...]
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "app/game_session.h"
#include "busy_sea.h"
#include "platform/log/log.h"
#include "platform/store/queued_store.h"
#include "platform/store/sqlite_store.h"

namespace {

struct Options {
  long frames = 3600;  // a minute of play at 60 frames a second
  // Played before counting: pools grow to what the busy sea keeps in flight (about a minute).
  long warmUp = 3600;
  int traceTop = 0;  // 0: no trace
};

// A fresh folder under the system's temp folder, removed with its contents.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tidecatch-report-XXXXXX").string();
    // mkdtemp replaces the X's in place and creates the folder. On failure path_ stays empty,
    // which callers test and which tells the destructor to remove nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    // With an error code remove_all reports a failed removal instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

void Frame(benchmark::State& state) {
  // Built before the loop, so setting up the sea is not timed. Iterations carry on the same
  // session, each playing the next frame.
  BusySea sea;
  if (!sea.BotsBought()) return state.SkipWithError("the bots were not bought");
  for (auto _ : state) sea.Session().RunFrames(1);
}

void RayCasts(benchmark::State& state) {
  BusySea sea;
  for (auto _ : state) sea.SweepCatchFans();
}

// A first start on an empty data folder: the store is made, every table loads and every
// manager initialises in the first frame.
void ColdStart(benchmark::State& state) {
  // Keeps console output from the start-up out of the measured time.
  engine::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    TempFolder folder;
    if (folder.Path().empty()) return state.SkipWithError("no temp folder");
    // The clock starts once the empty folder exists, so making it is not counted.
    auto start = std::chrono::steady_clock::now();
    {
      SessionConfig config;
      config.dataDir = folder.Path();
      config.seed = 1;
      GameSession session(config);
      session.Boot();
      session.RunFrames(1);
      // Taken while the session is still alive, so neither its destruction nor the removal of the
      // folder enters the figure. The value is used because main registers this benchmark with
      // UseManualTime.
      state.SetIterationTime(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  engine::Log::SetConsoleEnabled(true);
}

// One saved value written to SQLite on disk, a synced transaction as the game makes it.
void StoreWrite(benchmark::State& state) {
  // Declared before the store so that it is destroyed after it: the database closes before its
  // folder is deleted.
  TempFolder folder;
  auto opened = engine::OpenSqliteStore(folder.Path() + "/progress.db");
  if (!opened.store) return state.SkipWithError("the store did not open");
  std::int32_t value = 0;
  // The value goes up each time, so no write repeats what is already stored.
  for (auto _ : state) opened.store->SetInt("Exp", ++value);
}

// The same write as the game makes it: into the queued store, committed by its writer thread.
void QueuedStoreWrite(benchmark::State& state) {
  TempFolder folder;
  auto opened = engine::OpenSqliteStore(folder.Path() + "/progress.db");
  if (!opened.store) return state.SkipWithError("the store did not open");
  // Takes over the store, so `opened.store` must not be used from here on.
  engine::QueuedStore queued(std::move(opened.store));
  std::int32_t value = 0;
  for (auto _ : state) queued.SetInt("Exp", ++value);
  // Comes after the timed loop, so the figure holds what SetInt costs the calling thread and not
  // the wait for the backlog.
  queued.Flush(5);
}

// Keeps what each benchmark measured instead of printing it.
class Collect : public benchmark::BenchmarkReporter {
 public:
  // Returning false would make the library run no benchmarks.
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // A skipped run gets no entry in `times`, so its column reads n/a, and its entry in `errors`
      // makes main return 1.
      if (run.error_occurred) {
        errors[run.benchmark_name()] = run.error_message;
        continue;
      }
      // The adjusted time is per iteration in the run's own unit: 250 in microseconds is divided
      // by 1e6 to give 0.00025 s.
      double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      // The bare registered name, without the suffixes the library adds for options such as real
      // time or fixed iterations, so Figure can look it up. A later run of the same name replaces
      // the earlier one.
      times[run.run_name.function_name] = seconds;
    }
  }
  std::map<std::string, double> times;  // seconds per iteration, by benchmark
  std::map<std::string, std::string> errors;
};

struct AllocationFigures {
  long frames = 0;
  long allocations = 0;
  long framesWithAny = 0;
  long mostInOneFrame = 0;
};

// Plays the warm-up first and only then starts the trace and the counting, so growth during
// warm-up shows in neither.
AllocationFigures CountSteadyAllocations(const Options& options) {
  BusySea sea;
  sea.Session().RunFrames(static_cast<int>(options.warmUp));
  AllocationFigures figures;
  if (options.traceTop > 0) alloc_counter::StartTrace();
  for (long i = 0; i < options.frames; ++i) {
    // The counter keeps running, so each frame's share is a difference. Frames spending 0, 3, 0
    // and 1 give 4 allocations, 2 frames with any and at most 3 in one.
    long before = alloc_counter::Count();
    sea.Session().RunFrames(1);
    long spent = alloc_counter::Count() - before;
    figures.allocations += spent;
    figures.mostInOneFrame = std::max(figures.mostInOneFrame, spent);
    if (spent > 0) ++figures.framesWithAny;
  }
  figures.frames = options.frames;
  if (options.traceTop > 0) {
    // Stopped before anything is printed, so the report's own allocations stay out of the trace.
    alloc_counter::StopTrace();
    std::printf("Allocation sites in %ld steady frames (most frequent first):\n", figures.frames);
    alloc_counter::PrintTrace(stdout, options.traceTop);
  }
  return figures;
}

// Refuses empty text, trailing characters and values below `low`, and leaves *out alone when it
// does. The frame count needs a `low` of 1 because main divides by it.
bool ParseCount(const char* text, long low, long* out) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || end == text || value < low) return false;
  *out = value;
  return true;
}

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // When the flag comes last with no value, this test fails and the argument ends up in the
    // unknown-argument branch, which prints the usage.
    if (arg == "--frames" && i + 1 < argc) {
      if (!ParseCount(argv[++i], 1, &options->frames)) {
        std::fprintf(stderr,
                     "frame_report: --frames wants a whole number of at least 1, not '%s'\n",
                     argv[i]);
        return false;
      }
    } else if (arg == "--warm-up" && i + 1 < argc) {
      if (!ParseCount(argv[++i], 0, &options->warmUp)) {
        std::fprintf(stderr, "frame_report: --warm-up wants a whole number of frames, not '%s'\n",
                     argv[i]);
        return false;
      }
    } else if (arg == "--trace-allocations") {
      long top = 20;
      // The order of the tests matters: the next argument is consumed only if it exists and does
      // not begin with a dash. Otherwise `top` stays 20 and the argument is read as a flag of its
      // own.
      if (i + 1 < argc && argv[i + 1][0] != '-' && !ParseCount(argv[++i], 1, &top)) {
        std::fprintf(stderr,
                     "frame_report: --trace-allocations wants a whole number of at least 1, not "
                     "'%s'\n",
                     argv[i]);
        return false;
      }
      // Larger requests are cut to 1000 without a message, which also makes the value fit an int.
      options->traceTop = static_cast<int>(std::min(top, 1000L));
    } else {
      std::fprintf(
          stderr,
          "frame_report: unknown argument '%s'\n"
          "usage: tidecatch_frame_report [--frames N] [--warm-up N] [--trace-allocations [TOP]] "
          "[--benchmark_min_time=...]\n",
          arg.c_str());
      return false;
    }
  }
  return true;
}

// Looks up a time in seconds and scales it to the column's unit: 0.00025 with a scale of 1e6 and
// "%.1f" gives 250.0. A benchmark that was skipped or filtered out has no time and reads n/a.
std::string Figure(const Collect& c, const std::string& name, double scale, const char* format) {
  auto it = c.times.find(name);
  if (it == c.times.end()) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, format, it->second * scale);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before ParseOptions: it takes the library's own --benchmark_ flags out of argv,
  // which would otherwise be refused as unknown.
  benchmark::Initialize(&argc, argv);
  Options options;
  if (!ParseOptions(argc, argv, &options)) return 2;

  // Runs before any benchmark, so the counted sea plays in a process that their work has not yet
  // touched.
  AllocationFigures allocations = CountSteadyAllocations(options);

  // These names are the keys by which the figures are looked up below. A name changed in one place
  // only would turn its column into n/a.
  benchmark::RegisterBenchmark("frame", Frame)->Unit(benchmark::kMicrosecond)->UseRealTime();
  benchmark::RegisterBenchmark("ray casts", RayCasts)->Unit(benchmark::kMicrosecond)->UseRealTime();
  // Each iteration is a whole start, so the number is fixed at 10 instead of being left for the
  // library to choose.
  benchmark::RegisterBenchmark("cold start", ColdStart)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(10);
  benchmark::RegisterBenchmark("store write", StoreWrite)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("queued write", QueuedStoreWrite)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
  Collect collect;
  // Handing over `collect` replaces the library's console output, which leaves the table below as
  // the place for the results.
  benchmark::RunSpecifiedBenchmarks(&collect);
  benchmark::Shutdown();

  std::string ratio = "n/a";
  // count() is asked first because operator[] would insert a zero for a missing name. The last
  // test avoids a division by zero.
  if (collect.times.count("frame") && collect.times.count("ray casts") &&
      collect.times["ray casts"] > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", collect.times["frame"] / collect.times["ray casts"]);
    ratio = text;
  }
  char perFrame[32];
  std::snprintf(perFrame, sizeof perFrame, "%.3f",
                static_cast<double>(allocations.allocations) / allocations.frames);

  std::vector<std::pair<std::string, std::string>> columns = {
      {"frame (us)", Figure(collect, "frame", 1e6, "%.1f")},
      {"ray casts (us)", Figure(collect, "ray casts", 1e6, "%.1f")},
      {"frame / ray casts", ratio},
      {"allocs / frame", perFrame},
      {"cold start (ms)", Figure(collect, "cold start", 1e3, "%.1f")},
      {"store write (us)", Figure(collect, "store write", 1e6, "%.1f")},
      {"game-thread write (us)", Figure(collect, "queued write", 1e6, "%.2f")},
  };
  std::string header = "|";
  std::string rule = "|";
  std::string values = "|";
  for (const auto& [name, value] : columns) {
    // Each column is as wide as the longer of its name and value, so the three rows line up. The
    // cast is needed because `%*s` takes its width as an int.
    int width = static_cast<int>(std::max(name.size(), value.size()));
    // Room enough for the longest name, 22 characters, with its spaces and bar. Longer columns
    // would be cut off by snprintf.
    char cell[64];
    std::snprintf(cell, sizeof cell, " %*s |", width, name.c_str());
    header += cell;
    rule += " " + std::string(width, '-') + " |";
    std::snprintf(cell, sizeof cell, " %*s |", width, value.c_str());
    values += cell;
  }
  std::printf("%s\n%s\n%s\n", header.c_str(), rule.c_str(), values.c_str());
  std::printf(
      "Steady play: %ld frames of a busy sea (every area stocked, 20 bots, both catch fans) "
      "after %ld frames of warm-up; %ld allocations in all, %ld frames with any, at most %ld in "
      "one frame.\n",
      allocations.frames, options.warmUp, allocations.allocations, allocations.framesWithAny,
      allocations.mostInOneFrame);
  for (const auto& [name, message] : collect.errors) {
    std::printf("%s: skipped: %s\n", name.c_str(), message.c_str());
  }
  // Returns 1 when a benchmark was skipped with an error, apart from the 2 for a bad command line.
  // One left out by a filter is not an error.
  return collect.errors.empty() ? 0 : 1;
}
