#pragma once
// Host of the waiting routines that must outlive whatever started them.
#include <string>

#include "core/scene_singleton.h"
#include "platform/routines/routine.h"

class CoDelegator : public SceneSingleton<CoDelegator> {
 public:
  static engine::RoutineHandle Coroutine(engine::Routine routine);
  // Stops a routine by the handle Coroutine returned (or the routine's own Id()).
  static void StopCoroutineEx(engine::RoutineHandle handle);
  static void StopCoroutineEx(const std::string& name);
  static bool IsRunning(engine::RoutineHandle handle);
};
