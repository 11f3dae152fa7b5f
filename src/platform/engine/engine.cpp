/*
 * Drives a running game frame by frame. A clock reading goes through the frame timer, which
 * answers with a number of physics steps and with scaled and unscaled deltas, and Frame spends
 * these on the scene and the systems in a fixed order. Tick and RunFrame differ only in where the
 * reading comes from. The Time functions work on the clock of the current engine, so they need one
 * to exist. Engines nest: a new one becomes current and its destructor puts back the one before.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/log/log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

// Slot numbers are shared by the whole process, so an engine's table can have null gaps for
// interfaces it was never given.
size_t detail::NewServiceSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

Engine::Engine() : scene_(std::make_unique<Scene>()) {
  previous_ = g_current;
  g_current = this;
  detail::RoutineClock::scaledTime = 0;
  detail::RoutineClock::unscaledTime = 0;
  detail::RoutineClock::frame = 0;
}

Engine::~Engine() {
  // Components may reach services while they are destroyed: clear the scene first.
  scene_->Clear();
  scene_.reset();
  systems_.clear();
  // Services go newest first: later ones may hold on to earlier ones.
  while (!owned_.empty()) owned_.pop_back();
  services_.clear();
  // The engine stays current until here, so components and services can still call Current() while
  // they are destroyed.
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    Log::Error("No engine is running");
    std::abort();
  }
  return *g_current;
}

bool Engine::HasCurrent() {
  return g_current != nullptr;
}

void Engine::AddSystem(System* system) {
  if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
  systems_.push_back(system);
  // A stable sort keeps systems of equal order in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](System* a, System* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(System* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

template <class F>
void Engine::ForSystems(F&& f) {
  // A system may add or remove systems while the walk runs, so the walk goes over a copy: kept
  // between frames so the copy takes no memory once it has grown. A walk started inside a walk
  // gets a copy of its own.
  if (walkingSystems_) {
    std::vector<System*> copy = systems_;
    for (System* s : copy) f(s);
    return;
  }
  walkingSystems_ = true;
  // A destructor clears the flag, so it drops on every way out of the walk, an exception included.
  struct Walking {
    bool& flag;
    ~Walking() { flag = false; }
  } walking{walkingSystems_};
  // A system removed during the walk is still in this copy and still gets its turn, so it must
  // outlive the walk.
  systemsWalk_.assign(systems_.begin(), systems_.end());
  for (System* s : systemsWalk_) f(s);
}

void Engine::SetFixedStep(double seconds) {
  // The comparison is negated so that NaN is refused along with zero and negative values.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::Error("engine: a physics step of " + std::to_string(seconds) + " s is not usable; " +
               std::to_string(timer_.FixedStep()) + " s kept");
    return;
  }
  timer_ = FrameTimer(seconds);
  time_.fixedDeltaTime = static_cast<float>(seconds);
  // The timer starts again from the next reading.
  headlessStarted_ = false;
}

void Engine::Tick(double now) {
  Frame(timer_.Advance(now, time_.timeScale));
}

void Engine::RunFrame(double dt) {
  // The first reading only gives the timer its starting point; the second, dt later, measures the
  // frame.
  if (!headlessStarted_) {
    headlessStarted_ = true;
    timer_.Advance(headlessClock_, time_.timeScale);
  }
  headlessClock_ += dt;
  Frame(timer_.Advance(headlessClock_, time_.timeScale));
}

void Engine::Frame(const FrameAdvance& a) {
  ++time_.frameCount;
  detail::RoutineClock::frame = time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(a.unscaledDelta);
  time_.unscaledTime += a.unscaledDelta;

  ForSystems([](System* s) { s->OnInput(); });
  scene_->RunStarts();

  time_.inFixedStep = true;
  for (int i = 0; i < a.physicsSteps; ++i) {
    time_.fixedTime += time_.fixedDeltaTime;
    // Code that reads DeltaTime during a physics step gets the step's length; the frame's own
    // delta replaces it after the loop. Two steps of 0.02 s move fixedTime on by 0.04.
    time_.deltaTime = time_.fixedDeltaTime;
    scene_->RunFixedUpdate();
    ForSystems([&](System* s) { s->OnPhysicsStep(time_.fixedDeltaTime); });
  }
  time_.inFixedStep = false;

  time_.deltaTime = static_cast<float>(a.scaledDelta);
  time_.time += a.scaledDelta;
  // Routines tick further down, so their clocks are set first; during the physics steps they still
  // show the previous frame's times.
  detail::RoutineClock::scaledTime = time_.time;
  detail::RoutineClock::unscaledTime = time_.unscaledTime;

  scene_->RunStarts();
  scene_->RunUpdate();
  scene_->Routines().Tick();
  ForSystems([&](System* s) { s->OnFrameUpdate(time_.deltaTime, time_.unscaledDeltaTime); });
  scene_->RunLateUpdate();
  ForSystems([](System* s) { s->OnAfterFrame(); });
  ForSystems([](System* s) { s->OnDraw(); });
  scene_->CollectGarbage();
}

void Engine::Quit() {
  // The flag is set before the hooks run, so a hook that calls Quit again returns at once.
  if (quitDone_) return;
  quitDone_ = true;
  scene_->RunApplicationQuit();
}

// Clocks for game code.
float Time::DeltaTime() {
  return Engine::Current().Clock().deltaTime;
}
float Time::UnscaledDeltaTime() {
  return Engine::Current().Clock().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
  return Engine::Current().Clock().fixedDeltaTime;
}
double Time::GameTime() {
  return Engine::Current().Clock().time;
}
double Time::UnscaledTime() {
  return Engine::Current().Clock().unscaledTime;
}
float Time::TimeScale() {
  return Engine::Current().Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
  // A negative scale is held at 0: -0.5 stops scaled time and does not run it backwards.
  Engine::Current().Clock().timeScale = scale < 0 ? 0 : scale;
}
uint64_t Time::FrameCount() {
  return Engine::Current().Clock().frameCount;
}

}  // namespace engine
