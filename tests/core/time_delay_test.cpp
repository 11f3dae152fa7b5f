/*
 * Steps a bare engine by hand to check when delayed callbacks run and when a timer is reused.
 * Callbacks refer to locals of the test, so none may run after it ends.
 */
#include <gtest/gtest.h>

#include "core/singleton.h"
#include "core/time_delay_ctrl.h"

TEST(TimeDelay, RunsOnceAfterItsTimeAndReusesIdleTimers) {
  engine::Engine e;
  TimeDelayCtrl& c = TimeDelayCtrl::Instance();
  int runs = 0;
  c.AddDelay(0.5f, [&] { ++runs; });
  // 29 frames are 0.483 s, just short of the delay; two more pass 0.5 s however the sum rounds.
  for (int i = 0; i < 29; ++i) e.RunFrame(1.0 / 60);
  EXPECT_EQ(runs, 0);
  e.RunFrame(1.0 / 60);
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(runs, 1);
  for (int i = 0; i < 60; ++i) e.RunFrame(1.0 / 60);
  EXPECT_EQ(runs, 1);
  c.AddDelay(0.1f, [&] { ++runs; });
  EXPECT_EQ(c.TimerCount(), 1);
  // The second delay is still pending and refers to the local counter.
  SingletonRegistry::ResetAll();
}

TEST(TimeDelay, ZeroDelayRunsAtTheNextFrameAndStopCancels) {
  engine::Engine e;
  TimeDelayCtrl& c = TimeDelayCtrl::Instance();
  int runs = 0;
  c.AddDelay(0, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  TimeDelayProxy& stopped = c.GetDelay();
  stopped.SetData(0, [&] { runs += 100; });
  c.StopDelay(stopped);
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(runs, 1);
}

TEST(TimeDelay, ACallbackThatAddsADelayGetsAnotherTimer) {
  engine::Engine e;
  TimeDelayCtrl& c = TimeDelayCtrl::Instance();
  int inner = 0;
  // The outer timer is still busy while its callback runs, so the inner delay needs a second one
  // and waits for the next frame.
  c.AddDelay(0, [&] { c.AddDelay(0, [&] { ++inner; }); });
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(c.TimerCount(), 2);
  EXPECT_EQ(inner, 0);
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(inner, 1);
}
