#pragma once
// Waiting routines as C++20 coroutines: a function returning Routine that co_awaits
// WaitFrame{}, WaitSeconds{s}, WaitUnscaledSeconds{s} or WaitUntil{pred}. A routine is hosted by
// a component (Component::StartCoroutine); it runs at once up to its first wait and is resumed
// in the frame loop's routine phase. Captures of a coroutine lambda do not live in the
// coroutine frame: pass what a routine needs as parameters.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  constexpr bool operator==(const RoutineHandle&) const = default;
};

struct RoutineWait {
  enum class Kind { None, Frame, ScaledTime, UnscaledTime, Predicate };
  Kind kind = Kind::None;
  double until = 0;                 // for the time kinds: the clock value to reach
  std::function<bool()> predicate;  // for Predicate
  uint64_t suspendedFrame = 0;      // every wait lasts at least to the next frame
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    uint64_t id;
    promise_type();
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_), id_(o.Id().id) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Known before the routine is started, so a starter can keep it to stop the routine later.
  RoutineHandle Id() const { return {handle_ ? handle_.promise().id : id_}; }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_{};
  uint64_t id_ = 0;  // kept after a move so a moved-from routine can still name what it was
};

namespace detail {
// The clocks and frame number the awaiters read; set by the frame loop.
struct RoutineClock {
  static inline double scaledTime = 0;
  static inline double unscaledTime = 0;
  static inline uint64_t frame = 0;
};
}  // namespace detail

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::Frame, 0, {}, detail::RoutineClock::frame};
  }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::ScaledTime,
                        detail::RoutineClock::scaledTime + seconds,
                        {},
                        detail::RoutineClock::frame};
  }
  void await_resume() const noexcept {}
};

struct WaitUnscaledSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::UnscaledTime,
                        detail::RoutineClock::unscaledTime + seconds,
                        {},
                        detail::RoutineClock::frame};
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = {RoutineWait::Kind::Predicate, 0, std::move(predicate),
                        detail::RoutineClock::frame};
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
