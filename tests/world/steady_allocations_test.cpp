// Steady play takes no memory from the heap frame after frame: buffers are kept by their
// owners, pooled objects come back, Bullet's blocks come from its free lists. Counts, not times.
#include <gtest/gtest.h>

#include "support/allocation_counter.h"
#include "support/busy_sea.h"

namespace {

// Allocations made by `work`, with the stacks of the first few printed when there are any.
template <class F>
long AllocationsOf(F&& work) {
  alloc_counter::StartTrace();
  long before = alloc_counter::Count();
  work();
  long spent = alloc_counter::Count() - before;
  alloc_counter::StopTrace();
  if (spent > 0) alloc_counter::PrintTrace(stdout, 5);
  return spent;
}

}  // namespace

// The ray casts of both catch fans and the catch scan after them run every frame.
TEST(SteadyAllocationsTest, CatchFanSweepsAllocateNothing) {
  BusySea sea;
  ASSERT_TRUE(sea.BotsBought());
  sea.SweepCatchFans();
  EXPECT_EQ(AllocationsOf([&] {
              for (int i = 0; i < 300; ++i) sea.SweepCatchFans();
            }),
            0);
}

// A warmed-up busy sea: twenty bots catching and delivering, fish wandering, effects from the
// pool. Frames where nothing happens allocate nothing; what remains comes with events (a catch,
// a sale, a spawn, a window), so most frames allocate nothing.
TEST(SteadyAllocationsTest, BusySeaFramesRarelyAllocate) {
  BusySea sea;
  ASSERT_TRUE(sea.BotsBought());
  sea.Session().RunFrames(2400);
  constexpr int kFrames = 1200;
  int framesWithAny = 0;
  long total = 0;
  for (int i = 0; i < kFrames; ++i) {
    long before = alloc_counter::Count();
    sea.Session().RunFrames(1);
    long spent = alloc_counter::Count() - before;
    total += spent;
    if (spent > 0) ++framesWithAny;
  }
  // Frames, not allocations, are what is bounded: a window opening once takes hundreds in one
  // frame, while anything allocating on every frame shows in every frame.
  EXPECT_LE(framesWithAny, kFrames / 10) << total << " allocations in " << kFrames << " frames";
}
