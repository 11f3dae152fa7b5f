/*
 * Runs routines on one shared host instead of on the caller.
 */
#include "core/co_delegator.h"

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine routine) {
  return Instance().StartCoroutine(std::move(routine));
}

void CoDelegator::StopCoroutineEx(engine::RoutineHandle handle) {
  if (handle) Instance().StopCoroutine(handle);
}

void CoDelegator::StopCoroutineEx(const std::string& name) { Instance().StopCoroutine(name); }

bool CoDelegator::IsRunning(engine::RoutineHandle handle) {
  // An empty handle answers false before the engine is asked, so it needs no current engine.
  return handle && engine::Engine::Current().GetScene().Routines().IsRunning(handle);
}
