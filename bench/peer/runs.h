#pragma once
// The two ways of running the workload: on the engine's scene, components and physics service,
// and on the physics library with nothing of ours around it. Each fills the report; false (with
// a message on standard error) when the run could not be made.
#include "workload.h"

namespace peer {

bool RunOnEngine(const Options& options, Report& report);
bool RunOnFloor(const Options& options, Report& report);

// Frame timing and allocation counting, alike for both runs: a frame ends when its last work is
// done, and allocations count from the end of the first second of frames.
class FrameClock {
 public:
  FrameClock(const Options& options, Report& report);
  // The end of scene set-up.
  void Start();
  // The end of a frame, with the number of fish the fans saw in it.
  void EndFrame(uint32_t seen);
  void Finish();
  static double Now();

 private:
  Report& report_;
  long frame_ = 0;
  double start_ = 0;
  double last_ = 0;
  long allocationMark_ = 0;
  int traceTop_ = 0;
  StateHash seen_;
};

}  // namespace peer
