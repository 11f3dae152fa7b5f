/*
 * Keeps one engine's key state and its per-frame edges, with static queries that go through the
 * current engine.
 */
#include "platform/input/input.h"

#include <memory>

#include "platform/engine/engine.h"

namespace engine {

Input& Input::Of(Engine& engine) {
  if (Input* i = engine.Get<Input>()) return *i;
  engine.Provide<Input>(std::make_unique<Input>());
  Input* i = engine.Get<Input>();
  // Registered as a system so that OnDraw runs and clears the edges.
  engine.AddSystem(i);
  return *i;
}

bool Input::GetKey(Key key) {
  return Engine::HasCurrent() && Of(Engine::Current()).Held(key);
}

bool Input::GetKeyDown(Key key) {
  return Engine::HasCurrent() && Of(Engine::Current()).WentDown(key);
}

bool Input::GetKeyUp(Key key) {
  return Engine::HasCurrent() && Of(Engine::Current()).WentUp(key);
}

void Input::SetKey(Key key, bool down) {
  // Drops repeats; a press and release within one frame still leaves both edges set.
  if (down == Held(key)) return;
  if (down) {
    held_.insert(key);
    down_.insert(key);
  } else {
    held_.erase(key);
    up_.insert(key);
  }
}

void Input::OnDraw() {
  down_.clear();
  up_.clear();
}

}  // namespace engine
