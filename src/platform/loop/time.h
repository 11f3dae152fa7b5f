#pragma once
// The clocks game code reads. Inside a physics step DeltaTime() is the step's length.
#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  double time = 0;          // scaled game time
  double unscaledTime = 0;  // real time since start (fixed steps headless)
  double fixedTime = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static double GameTime();
  static double UnscaledTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static uint64_t FrameCount();
};

}  // namespace engine
