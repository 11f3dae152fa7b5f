#pragma once
// Runs the routines of one scene in start order, each owned by a host component.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/routines/routine.h"

namespace engine {

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  // Runs the routine up to its first wait; a routine that finishes at once gets no entry.
  RoutineHandle Start(uint64_t hostId, Routine routine, std::string name);
  bool Stop(RoutineHandle handle);
  // Stops every routine of the host started under that name.
  int StopByName(uint64_t hostId, const std::string& name);
  int StopAllOf(uint64_t hostId);
  bool IsRunning(RoutineHandle handle) const;
  int Count() const;
  // Resumes every routine whose wait is over.
  void Tick();
  void Clear();

 private:
  struct Entry {
    Routine::Handle handle;
    uint64_t hostId;
    uint64_t id;
    std::string name;
    bool stopped = false;
  };
  // Returns false when the routine has finished (or failed).
  static bool Resume(Entry& e);
  void Compact();
  std::vector<Entry> entries_;
  int ticking_ = 0;
};

}  // namespace engine
