#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

using namespace engine;

namespace {

// As many tweens as a busy moment of play has (coins flying, fish popping, panels opening), each
// long enough never to finish while measured.
void BM_Advance100Tweens(benchmark::State& state) {
  Engine e;
  TweenSystem& system = InstallTweenSystem(e);
  std::vector<Node*> nodes;
  for (int i = 0; i < 100; ++i) {
    Node& n = e.GetScene().CreateObject("N" + std::to_string(i))->Transform();
    nodes.push_back(&n);
    switch (i % 4) {
      case 0:
        Tween::Move(n, {10, 0, static_cast<float>(i)}, 1e9f);
        break;
      case 1:
        Tween::Scale(n, 3.0f, 1e9f).SetEase(Ease::OutBack);
        break;
      case 2:
        Tween::LocalMoveY(n, 100, 1e9f).SetUpdate(true);
        break;
      default:
        Tween::Rotate(n, Vec3{0, 90, 0}, 1e9f).SetEase(Ease::InOutSine);
    }
  }
  for (auto _ : state) system.Advance(1.0f / 60, 1.0f / 60);
  state.counters["tweens"] = system.Count();
}
BENCHMARK(BM_Advance100Tweens);

// Making and finishing a short tween: what a burst of coin icons costs.
void BM_StartAndFinishTween(benchmark::State& state) {
  Engine e;
  TweenSystem& system = InstallTweenSystem(e);
  Node& n = e.GetScene().CreateObject("N")->Transform();
  for (auto _ : state) {
    Tween::Move(n, {1, 0, 0}, 0.01f).OnComplete([] {});
    system.Advance(1.0f / 60, 1.0f / 60);
  }
}
BENCHMARK(BM_StartAndFinishTween);

}  // namespace
