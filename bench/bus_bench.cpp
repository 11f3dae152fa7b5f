// Cost of one bus delivery: the snapshot copy plus the listener calls.
#include <benchmark/benchmark.h>

#include "core/send.h"
#include "core/singleton.h"

namespace {

struct Counter {
  double sum = 0;
  // Reads the second argument: a message of {1.0, 5.0} adds 5 to the sum.
  void GoldChange(const SendArgs& args) { sum += args[1].AsDouble(); }
};

void BM_SendGoldChange(benchmark::State& state) {
  SingletonRegistry::ResetAll();
  // Sized once, before registration: the callbacks are given the addresses of these elements, so
  // the vector must not grow afterwards.
  std::vector<Counter> listeners(static_cast<size_t>(state.range(0)));
  for (auto& l : listeners)
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(&l, &Counter::GoldChange));
  double gold = 0;
  for (auto _ : state) {
    gold += 1;
    Send::SendMsg(SendType::GoldChange, {1.0, gold});
  }
  // Using one listener's sum keeps the compiler from treating the additions as dead work.
  benchmark::DoNotOptimize(listeners.front().sum);
  SingletonRegistry::ResetAll();
}
BENCHMARK(BM_SendGoldChange)->Arg(1)->Arg(6)->Arg(20);

void BM_SendWithoutListeners(benchmark::State& state) {
  SingletonRegistry::ResetAll();
  for (auto _ : state) Send::SendMsg(SendType::CapacityFull);
  SingletonRegistry::ResetAll();
}
BENCHMARK(BM_SendWithoutListeners);

}  // namespace
