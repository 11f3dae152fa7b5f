#pragma once
// Device settings the game asks for at start-up; the window service reads them.
namespace engine {

struct Application {
  static constexpr int kNeverSleep = -1;
  static inline int targetFrameRate = -1;  // -1: the platform's default
  static inline int sleepTimeout = 0;      // seconds, or kNeverSleep
  static inline bool multiTouchEnabled = true;
};

}  // namespace engine
