#pragma once
// The desktop's back key: Escape closes what lies on top, the advert first (as its Close button
// would), then the message tip, then the window opened last. On the main screen it does
// nothing: the game is left by closing its window, never by a stray key.
#include "platform/engine/system.h"

namespace engine {
class Engine;
}

class BackKey : public engine::System {
 public:
  // Adds itself to the engine's loop; removed again when destroyed.
  explicit BackKey(engine::Engine& engine);
  ~BackKey() override;
  BackKey(const BackKey&) = delete;
  BackKey& operator=(const BackKey&) = delete;

  // After the window's events and the interface's pointer routing, like the steering keys.
  int Order() const override { return -50; }
  void OnInput() override;

 private:
  engine::Engine& engine_;
};
