/*
 * Times one frame's worth of work for a hundred animators, each advanced by 1/60 second per
 * iteration. The "loaded" counter is 1 when the first animator has its controller, which tells a
 * real measurement from one made without content.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"

using namespace engine;

namespace {

// A sea full of fish, each wiggling under its own animator.
void BM_Advance100Animators(benchmark::State& state) {
  std::string old = Resources::Root();
  Resources::SetRoot(std::string(TIDECATCH_CONTENT_DIR));
  Engine e;
  std::vector<Animator*> animators;
  for (int i = 0; i < 100; ++i) {
    SceneObject* o = e.GetScene().CreateObject("Fish");
    auto* a = o->AddComponent<Animator>();
    a->SetController("anim/fishSwim");
    animators.push_back(a);
  }
  for (auto _ : state)
    for (Animator* a : animators) a->Advance(1.0f / 60);
  state.counters["loaded"] = animators.front()->HasController() ? 1 : 0;
  // The root is shared static state, so the previous one goes back.
  Resources::SetRoot(old);
}
BENCHMARK(BM_Advance100Animators);

}  // namespace
