#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/game_session.h"
#include "core/send.h"
#include "model/bot_mgr.h"
#include "model/map_mgr.h"
#include "platform/log/log.h"
#include "platform/physics/physics_system.h"
#include "world/bot_ctrl.h"
#include "world/field_of_view.h"
#include "world/player_mgr.h"
#include "world/player_view.h"

// Heap allocations of this binary, so a benchmark can report them per frame.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The replaced new takes its memory from malloc, so free is the matching release; the compiler
// cannot see that through the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// The whole game, headless, with every area stocked, ten catchers and ten deliverers bought and
// the boat sailing through the first area, warmed up so pools and lists have grown.
class BusySea {
 public:
  BusySea() {
    engine::Log::SetConsoleEnabled(false);
    SessionConfig config;
    config.memoryStore = true;
    config.seed = 5;
    session_ = std::make_unique<GameSession>(config);
    session_->Boot();
    session_->RunFrames(1);
    BotInfo* bots = BotMgr::Instance().GetBotInfo(MapMgr::Instance().m_curMapID);
    bots->GetData(BotDataType::Catchers)->SetLv(10);
    bots->GetData(BotDataType::Delivers)->SetLv(10);
    bots->RefreshAI();
    Send::SendMsg(SendType::BotUpgrade, {});
    Send::SendMsg(SendType::CtrlDown, {engine::Vec2{}});
    Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{0.2f, 1}});
    session_->RunFrames(180);
    Send::SendMsg(SendType::CtrlUp, {engine::Vec2{}});
    session_->RunFrames(600);
  }
  ~BusySea() {
    session_.reset();
    engine::Log::SetConsoleEnabled(true);
  }
  GameSession& Session() { return *session_; }

 private:
  std::unique_ptr<GameSession> session_;
};

}  // namespace

// One full frame of the busy sea: physics, fish, boat, bots, catch fans, flights, effects.
static void BM_SeaFrame(benchmark::State& state) {
  BusySea sea;
  if (BotCtrl::Instance().aiList.size() != 20) state.SkipWithError("the bots were not bought");
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    sea.Session().RunFrames(1);
    allocations += g_allocations.load() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
}
BENCHMARK(BM_SeaFrame)->Unit(benchmark::kMicrosecond);

// The same frame's ray casts alone: both catch fans of the boat swept once.
static void BM_SeaCatchFans(benchmark::State& state) {
  BusySea sea;
  PlayerView* boat = PlayerMgr::Instance().player;
  long allocations = 0;
  long sweeps = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    boat->m_fieldOfView->Sweep();
    boat->m_boatRange->Sweep();
    allocations += g_allocations.load() - before;
    ++sweeps;
  }
  state.counters["allocs/sweep"] = benchmark::Counter(static_cast<double>(allocations) / sweeps);
}
BENCHMARK(BM_SeaCatchFans)->Unit(benchmark::kMicrosecond);
