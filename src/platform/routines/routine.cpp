#include "platform/routines/routine.h"

#include <exception>

#include "platform/log/log.h"

namespace engine {
namespace {
uint64_t g_nextRoutineId = 1;
}

Routine::promise_type::promise_type() : id(g_nextRoutineId++) {}

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; the game goes on, as with a failing frame callback.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    id_ = o.Id().id;
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
