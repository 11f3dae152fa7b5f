/*
 * Keeps suspended coroutine frames in entries_ and owns them from Start until they are destroyed.
 * Start runs a routine to its first wait and stores it only if it is still alive; Tick later
 * checks each stored wait and resumes the routines whose wait is over. The stop methods and Tick
 * only mark entries as stopped, and Compact destroys and erases the marked ones once no tick is
 * running.
 */
#include "platform/routines/routine_scheduler.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

bool RoutineScheduler::Resume(Entry& e) {
  e.handle.resume();
  return !e.handle.done();
}

RoutineHandle RoutineScheduler::Start(uint64_t hostId, Routine routine, std::string name) {
  if (!routine.Valid()) return {};
  Routine::Handle h = routine.Release();
  uint64_t id = h.promise().id;
  Entry e{h, hostId, id, std::move(name)};
  if (!Resume(e)) {
    // A finished coroutine rests at its final suspend point, so its frame must be destroyed here;
    // the returned id then matches no running entry.
    h.destroy();
    return {id};
  }
  entries_.push_back(std::move(e));
  return {id};
}

bool RoutineScheduler::Stop(RoutineHandle handle) {
  for (Entry& e : entries_) {
    if (e.id == handle.id && !e.stopped) {
      e.stopped = true;
      Compact();
      return true;
    }
  }
  return false;
}

int RoutineScheduler::StopByName(uint64_t hostId, const std::string& name) {
  int n = 0;
  for (Entry& e : entries_)
    if (!e.stopped && e.hostId == hostId && e.name == name) e.stopped = true, ++n;
  Compact();
  return n;
}

int RoutineScheduler::StopAllOf(uint64_t hostId) {
  int n = 0;
  for (Entry& e : entries_)
    if (!e.stopped && e.hostId == hostId) e.stopped = true, ++n;
  Compact();
  return n;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

int RoutineScheduler::Count() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Tick() {
  ++ticking_;
  // Routines started during this tick wait at least until the next frame, so a fixed count
  // is enough; indices stay valid because nothing is erased while ticking.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    RoutineWait& w = entries_[i].handle.promise().wait;
    // A wait set in frame 7 is skipped while the clock still reads 7, so even WaitSeconds{0} lasts
    // until frame 8.
    if (detail::RoutineClock::frame <= w.suspendedFrame) continue;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::Frame:
        ready = true;
        break;
      case RoutineWait::Kind::ScaledTime:
        ready = detail::RoutineClock::scaledTime >= w.until;
        break;
      case RoutineWait::Kind::UnscaledTime:
        ready = detail::RoutineClock::unscaledTime >= w.until;
        break;
      case RoutineWait::Kind::Predicate:
        ready = !w.predicate || w.predicate();
        break;
    }
    if (!ready) continue;
    // Copy what Resume needs: the routine may start others, which grows the vector.
    Entry e = entries_[i];
    bool alive = Resume(e);
    // e is a copy, so the mark goes to the stored entry, looked up again because Resume may have
    // reallocated the vector.
    if (!alive) entries_[i].stopped = true;
  }
  --ticking_;
  Compact();
}

void RoutineScheduler::Compact() {
  // A routine may stop itself while running; destroying its frame then would be undefined
  // behaviour, so erasure waits for the end of the tick.
  if (ticking_ > 0) return;
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    if (e.stopped) {
      e.handle.destroy();
      return true;
    }
    return false;
  });
  entries_.erase(it, entries_.end());
}

void RoutineScheduler::Clear() {
  for (Entry& e : entries_) e.handle.destroy();
  entries_.clear();
}

}  // namespace engine
