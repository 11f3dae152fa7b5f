/*
 * Checks when coroutines hosted by a component run, wait and stop. StartCoroutine runs the body at
 * once up to its first wait; after that the engine's frames resume it, so each test starts
 * routines, runs frames of a chosen length and looks at what the bodies wrote through a pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"

using namespace engine;

namespace {

class Host : public Component {};

// Counts once before each wait and once after the last, so frames = 3 ends at 4. The pointer is
// used on each resumption, so the counter must outlive the running routine.
Routine CountFrames(int* counter, int frames) {
  for (int i = 0; i < frames; ++i) {
    ++*counter;
    co_await WaitFrame{};
  }
  ++*counter;
}

Routine After(double seconds, bool unscaled, bool* done) {
  if (unscaled)
    co_await WaitUnscaledSeconds{seconds};
  else
    co_await WaitSeconds{seconds};
  *done = true;
}

}  // namespace

TEST(Routines, RunToFirstWaitThenOncePerFrame) {
  Engine e;
  Host* h = e.GetScene().CreateObject("H")->AddComponent<Host>();
  int n = 0;
  h->StartCoroutine(CountFrames(&n, 3));
  EXPECT_EQ(n, 1);
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(n, 2);
  e.RunFrame(1.0 / 60);
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(e.GetScene().Routines().Count(), 0);
}

TEST(Routines, ScaledWaitsStopWithTimeScaleUnscaledDoNot) {
  Engine e;
  Host* h = e.GetScene().CreateObject("H")->AddComponent<Host>();
  bool scaled = false, unscaled = false;
  h->StartCoroutine(After(0.5, false, &scaled));
  h->StartCoroutine(After(0.5, true, &unscaled));
  Time::SetTimeScale(0);
  for (int i = 0; i < 60; ++i) e.RunFrame(1.0 / 60);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(unscaled);
  Time::SetTimeScale(1);
  // 30 frames would land right on 0.5 s, where rounding decides; 31 give about 0.517 s.
  for (int i = 0; i < 31; ++i) e.RunFrame(1.0 / 60);
  EXPECT_TRUE(scaled);
}

TEST(Routines, ZeroSecondWaitResumesNextFrameNotAtOnce) {
  Engine e;
  Host* h = e.GetScene().CreateObject("H")->AddComponent<Host>();
  bool done = false;
  h->StartCoroutine(After(0, false, &done));
  EXPECT_FALSE(done);
  e.RunFrame(1.0 / 60);
  EXPECT_TRUE(done);
}

TEST(Routines, StopByHandleByRoutineIdByNameAndWithTheHost) {
  Engine e;
  Scene& s = e.GetScene();
  Host* h = s.CreateObject("H")->AddComponent<Host>();
  int a = 0, b = 0, c = 0, d = 0;
  RoutineHandle ha = h->StartCoroutine(CountFrames(&a, 100));
  Routine rb = CountFrames(&b, 100);
  // Has to be read before the move below hands the routine over.
  RoutineHandle idB = rb.Id();  // known before the start
  h->StartCoroutine(std::move(rb));
  h->StartCoroutine(CountFrames(&c, 100), "named");
  Host* h2 = s.CreateObject("H2")->AddComponent<Host>();
  h2->StartCoroutine(CountFrames(&d, 100));
  h->StopCoroutine(ha);
  h->StopCoroutine(idB);
  h->StopCoroutine(std::string("named"));
  s.Destroy(&h2->GameObject());
  e.RunFrame(1.0 / 60);
  // Each counter keeps the 1 it got at the start, since the stops come before the first frame
  // could resume the body.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(s.Routines().Count(), 0);
}

TEST(Routines, DeactivatingTheHostObjectStopsItsRoutines) {
  Engine e;
  Host* h = e.GetScene().CreateObject("H")->AddComponent<Host>();
  int n = 0;
  h->StartCoroutine(CountFrames(&n, 100));
  h->GameObject().SetActive(false);
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(n, 1);
}
