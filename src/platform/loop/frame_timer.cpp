#include "platform/loop/frame_timer.h"

#include <algorithm>

namespace engine {

FrameAdvance FrameTimer::Advance(double now, double timeScale) {
  FrameAdvance a;
  if (!started_) {
    started_ = true;
    last_ = now;
    return a;
  }
  // A long stall (a breakpoint, a hidden window) becomes one short frame, not a burst.
  a.unscaledDelta = std::clamp(now - last_, 0.0, maxDelta_);
  last_ = now;
  a.scaledDelta = a.unscaledDelta * std::max(0.0, timeScale);
  accumulator_ += a.scaledDelta;
  // A small tolerance so that 0.02 s of frames made of float-ish deltas gives its step.
  const double eps = 1e-9;
  while (accumulator_ + eps >= fixedStep_ && a.physicsSteps < maxSteps_) {
    accumulator_ -= fixedStep_;
    ++a.physicsSteps;
  }
  if (a.physicsSteps == maxSteps_) accumulator_ = std::min(accumulator_, fixedStep_);
  if (accumulator_ < 0) accumulator_ = 0;
  return a;
}

}  // namespace engine
