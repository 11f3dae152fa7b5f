/*
 * Checks how clock readings become fixed physics steps, first on FrameTimer alone and then through
 * a whole Engine. A timer takes absolute readings, so its first reading serves as the start and
 * each later one yields the steps that have come due. The engine tests drive frames with made-up
 * times, so the results don't depend on the speed of the machine, and count calls in small
 * components attached to a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/loop/frame_timer.h"

using namespace engine;

TEST(FrameTimer, StepsFollowAccumulatedScaledTime) {
  struct Case {
    double frame;
    double scale;
    int frames;
    int expectedSteps;
  };
  // In the half-speed case ten frames of 0.02 s give 0.1 s of game time, hence 5 steps; in the
  // last, 0.2 s would be 10 steps but the timer's limit of 8 holds.
  const Case cases[] = {
      {1.0 / 60, 1.0, 60, 50},                      // one second at 60 fps: fifty 0.02 s steps
      {0.02, 1.0, 10, 10},     {0.02, 0.0, 10, 0},  // time scale 0 freezes physics
      {0.02, 0.5, 10, 5},      {0.2, 1.0, 1, 8},    // capped per frame
  };
  for (const Case& c : cases) {
    FrameTimer t(0.02, 8);
    t.Advance(0, c.scale);
    int steps = 0;
    for (int i = 1; i <= c.frames; ++i) steps += t.Advance(i * c.frame, c.scale).physicsSteps;
    EXPECT_EQ(steps, c.expectedSteps) << "frame " << c.frame << " scale " << c.scale;
  }
}

TEST(FrameTimer, LongStallBecomesOneShortFrame) {
  FrameTimer t(0.02, 100, 0.25);
  t.Advance(0, 1);
  // The 10 s gap is cut to 0.25 s, and 0.25 / 0.02 = 12.5 gives 12 whole steps, well under the
  // limit of 100.
  FrameAdvance a = t.Advance(10.0, 1);
  EXPECT_DOUBLE_EQ(a.unscaledDelta, 0.25);
  EXPECT_EQ(a.physicsSteps, 12);
}

namespace {
class StepCounter : public Component {
 public:
  int fixed = 0;
  void FixedUpdate() override {
    ++fixed;
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
  }
};
}  // namespace

TEST(EngineLoop, HeadlessFramesAreDeterministic) {
  Engine e;
  auto* c = e.GetScene().CreateObject("C")->AddComponent<StepCounter>();
  for (int i = 0; i < 120; ++i) e.RunFrame(1.0 / 60);
  EXPECT_EQ(c->fixed, 100);
  EXPECT_NEAR(Time::GameTime(), 2.0, 1e-9);
  Time::SetTimeScale(0);
  for (int i = 0; i < 60; ++i) e.RunFrame(1.0 / 60);
  EXPECT_EQ(c->fixed, 100);
  EXPECT_NEAR(Time::UnscaledTime(), 3.0, 1e-9);
}

namespace {
class StepsPerFrame : public Component {
 public:
  int thisFrame = 0;
  int framesNotOne = 0;
  float seenDelta = 0;
  void FixedUpdate() override {
    ++thisFrame;
    seenDelta = Time::DeltaTime();
  }
  void Update() override {
    if (thisFrame != 1) ++framesNotOne;
    thisFrame = 0;
  }
};
}  // namespace

// A step as long as the frame gives exactly one step a frame, however long the run: the clock
// reading, not a running sum of deltas, is what the timer is fed.
TEST(EngineLoop, FixedStepOfOneFrameStepsOnceEveryFrame) {
  Engine e;
  e.SetFixedStep(1.0 / 60);
  EXPECT_DOUBLE_EQ(e.FixedStep(), 1.0 / 60);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 1.0f / 60);
  auto* c = e.GetScene().CreateObject("C")->AddComponent<StepsPerFrame>();
  e.Tick(0);
  // The opening tick at time 0 has no earlier reading to measure from, so its count is left out.
  c->framesNotOne = 0;
  for (long i = 1; i <= 200000; ++i) e.Tick(static_cast<double>(i) / 60);
  EXPECT_EQ(c->framesNotOne, 0);
  EXPECT_FLOAT_EQ(c->seenDelta, 1.0f / 60);
}

TEST(EngineLoop, UnusableFixedStepIsRefused) {
  Engine e;
  // NaN fails every ordering comparison, so a plain test for zero or less would let it through.
  for (double bad : {0.0, -0.01, std::nan(""), std::numeric_limits<double>::infinity()}) {
    e.SetFixedStep(bad);
    EXPECT_DOUBLE_EQ(e.FixedStep(), 0.02) << bad;
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f) << bad;
  }
}
