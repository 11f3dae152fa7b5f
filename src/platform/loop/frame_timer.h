#pragma once
// Turns a clock reading into the frame's delta and the number of fixed physics steps to run.
// It never reads a clock itself, so the loop can be driven by wall time or by a fixed step.
namespace engine {

struct FrameAdvance {
  double unscaledDelta = 0;
  double scaledDelta = 0;
  int physicsSteps = 0;
};

class FrameTimer {
 public:
  explicit FrameTimer(double fixedStep = 0.02, int maxStepsPerFrame = 8,
                      double maxFrameDelta = 1.0 / 3.0)
      : fixedStep_(fixedStep), maxSteps_(maxStepsPerFrame), maxDelta_(maxFrameDelta) {}

  // The first call only sets the starting point.
  FrameAdvance Advance(double now, double timeScale);
  double FixedStep() const { return fixedStep_; }
  // Time owed to physics and not yet stepped, in scaled seconds.
  double Accumulator() const { return accumulator_; }

 private:
  double fixedStep_;
  int maxSteps_;
  double maxDelta_;
  double last_ = 0;
  bool started_ = false;
  double accumulator_ = 0;
};

}  // namespace engine
