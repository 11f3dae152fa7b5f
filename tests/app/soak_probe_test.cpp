/*
 * Reads snapshots from a running game and hands them to the soak checker, to show that real damage
 * to the game's state is noticed. Each test breaks one thing through the game's own classes and
 * expects just the matching invariant to be named. The last test puts the monitor in charge
 * instead, which does the reading and checking as frames run and asks the engine to quit.
 */
#include "app/soak_probe.h"

#include <gtest/gtest.h>

#include "app/soak_checks.h"
#include "app/soak_monitor.h"
#include "core/local_save.h"
#include "core/object_pool.h"
#include "model/boat_mgr.h"
#include "support/game_harness.h"
#include "tables/ref_fish.h"
#include "world/player_mgr.h"
#include "world/trailer_view.h"

namespace {

class SoakProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Start();
    h.Seconds(2);
    // Two fish in the hold, their objects on the trailer.
    for (int i = 0; i < 2; ++i) PlayerMgr::Instance().boatInfo->AddFish(101);
    PlayerMgr::Instance().ClearTrailer();
  }

  // The frame number is fixed at 10, and the checker is kept between calls within a test, so what
  // it remembers of one reading bears on the next.
  std::vector<std::string> Broken() {
    SoakSnapshot s;
    probe.Read(h.Engine(), 10, s);
    std::vector<std::string> names;
    for (const SoakViolation& v : checker.CheckFrame(s)) names.push_back(v.invariant);
    return names;
  }

  // Declared first, so the game is destroyed after the probe and the checker.
  GameHarness h;
  SoakProbe probe;
  SoakChecker checker;
};

}  // namespace

TEST_F(SoakProbeTest, TheLiveGameKeepsItsPromises) {
  SoakSnapshot s;
  probe.Read(h.Engine(), 10, s);
  EXPECT_EQ(s.cargoEntries, 2);
  EXPECT_EQ(s.trailerFish, 2);
  EXPECT_EQ(s.fishInFlight, 0);
  EXPECT_EQ(s.pooledActive, 0);
  EXPECT_GT(s.sceneObjects, 100);
  EXPECT_LT(s.pooledObjects, s.sceneObjects);
  // Two fish on the trailer, each a tree of its own.
  EXPECT_GE(s.carriedObjects, 2);
  // Both fish are of kind 101, so their trees are the same size and the total is even.
  EXPECT_EQ(s.carriedObjects % 2, 0);
  EXPECT_TRUE(Broken().empty());
}

TEST_F(SoakProbeTest, AnExtraFishOnTheTrailerIsSeen) {
  engine::SceneObject* fish = ObjectPool::Instance().Get("Fish", RefFish::GetRef(101)->Name, false);
  ASSERT_NE(fish, nullptr);
  // Hangs a third fish on the trailer without a cargo entry: two entries against three objects.
  PlayerMgr::Instance().Trailers().front()->SetFish(&fish->Transform());
  EXPECT_EQ(Broken(), std::vector<std::string>{"trailer"});
}

TEST_F(SoakProbeTest, APooledObjectSwitchedBackOnIsSeen) {
  engine::SceneObject* fx = ObjectPool::Instance().Get("FX", "ef_FishingUp", false);
  ASSERT_NE(fx, nullptr);
  SoakSnapshot before;
  // Read while the effect is out of the pool, so the next reading differs only by its return: more
  // pooled objects, but none created or destroyed.
  probe.Read(h.Engine(), 10, before);
  ObjectPool::Instance().Recycle(fx, false);
  EXPECT_TRUE(Broken().empty());
  SoakSnapshot after;
  probe.Read(h.Engine(), 10, after);
  EXPECT_GT(after.pooledObjects, before.pooledObjects);  // its whole tree
  EXPECT_EQ(after.sceneObjects, before.sceneObjects);
  fx->SetActive(true);
  SoakSnapshot s;
  probe.Read(h.Engine(), 10, s);
  EXPECT_EQ(s.pooledActive, 1);
  EXPECT_NE(s.firstPooledActive.find("ef_FishingUp(Clone)"), std::string::npos);
  EXPECT_EQ(Broken(), std::vector<std::string>{"pool"});
}

TEST_F(SoakProbeTest, AnObjectRecycledTwiceIsSeen) {
  engine::SceneObject* fx = ObjectPool::Instance().Get("FX", "ef_FishingUp", false);
  ASSERT_NE(fx, nullptr);
  ObjectPool::Instance().Recycle(fx, false);
  // The object is now held twice but is inactive, so only the double count may rise.
  ObjectPool::Instance().Recycle(fx, false);
  SoakSnapshot s;
  probe.Read(h.Engine(), 10, s);
  EXPECT_EQ(s.pooledTwice, 1);
  EXPECT_EQ(s.pooledActive, 0);
  EXPECT_EQ(Broken(), std::vector<std::string>{"pool"});
}

TEST_F(SoakProbeTest, GoldWrittenBehindTheWalletsBackIsSeen) {
  // Writes to the store alone. The wallet's balance still agrees with the ledger, so "gold" holds
  // and only "saved gold" breaks.
  LocalSave::SetDouble(SaveKey::GOLD, 12345);
  EXPECT_EQ(Broken(), std::vector<std::string>{"saved gold"});
}

TEST_F(SoakProbeTest, TheMonitorStopsTheRunAtTheFirstBreakAndSaysWhere) {
  SoakMonitor& monitor = SoakMonitor::Install(h.Engine(), 42, SoakLimits{});
  h.Frames(30);
  EXPECT_FALSE(monitor.Failure());
  EXPECT_FALSE(h.Engine().QuitRequested());
  engine::SceneObject* fx = ObjectPool::Instance().Get("FX", "ef_FishingUp", false);
  ObjectPool::Instance().Recycle(fx, false);
  fx->SetActive(true);
  h.Frames(5);  // the run stops after the frame that broke it
  ASSERT_TRUE(monitor.Failure());
  EXPECT_EQ(monitor.Failure()->invariant, "pool");
  // Thirty sound frames and the first broken one make 31; the other four asked for are not
  // counted.
  EXPECT_EQ(monitor.FailedAtFrame(), 31);
  EXPECT_EQ(monitor.Frames(), 31);
  EXPECT_TRUE(h.Engine().QuitRequested());
  EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error,
                             "soak: invariant \"pool\" broken at frame 31 (seed 42): "));
}
