#pragma once
// One running game: its scene, clocks, services and the frame loop that drives them.
// Exactly one engine is current at a time; the app and the test harness make it.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/system.h"
#include "platform/loop/frame_timer.h"
#include "platform/loop/time.h"
#include "platform/scene/scene.h"

namespace engine {

namespace detail {
// Each service interface gets a slot of its own, the first time it is named.
size_t NewServiceSlot();
template <class I>
size_t ServiceSlot() {
  static const size_t slot = NewServiceSlot();
  return slot;
}
}  // namespace detail

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  Scene& GetScene() { return *scene_; }
  TimeState& Clock() { return time_; }
  const TimeState& Clock() const { return time_; }

  // Services, looked up by interface type. The engine owns what it is given. A lookup is an
  // index into a table: queries look their service up every time, hundreds of times a frame.
  template <class I>
  void Provide(std::unique_ptr<I> service) {
    I* raw = service.get();
    owned_.push_back(std::shared_ptr<void>(std::move(service)));
    size_t slot = detail::ServiceSlot<I>();
    if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
    services_[slot] = static_cast<void*>(raw);
  }
  template <class I>
  I* Get() const {
    size_t slot = detail::ServiceSlot<I>();
    return slot < services_.size() ? static_cast<I*>(services_[slot]) : nullptr;
  }

  // Systems take part in the loop; the engine does not own them (their service does).
  void AddSystem(System* system);
  void RemoveSystem(System* system);

  // One frame driven by a clock reading in seconds (wall clock in a window, a counter headless).
  void Tick(double now);
  // One frame of exactly dt seconds (headless runs and tests).
  void RunFrame(double dt);
  double FixedStep() const { return timer_.FixedStep(); }
  // The length of a physics step (0.02 s unless set); time owed to physics is dropped.
  void SetFixedStep(double seconds);

  // Runs every component's quit hook once.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

 private:
  void Frame(const FrameAdvance& a);
  template <class F>
  void ForSystems(F&& f);

  std::unique_ptr<Scene> scene_;
  TimeState time_;
  FrameTimer timer_;
  double headlessClock_ = 0;
  bool headlessStarted_ = false;
  std::vector<System*> systems_;
  std::vector<System*> systemsWalk_;
  bool walkingSystems_ = false;
  std::vector<void*> services_;  // by service slot
  std::vector<std::shared_ptr<void>> owned_;
  Engine* previous_ = nullptr;
  bool quitRequested_ = false;
  bool quitDone_ = false;
};

}  // namespace engine
