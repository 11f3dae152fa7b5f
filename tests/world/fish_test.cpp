/*
 * Drives live fish and their areas in the sea scene, mostly by writing state, timers and angles by
 * hand so that one rule shows at a time. Catching goes through InCatch and OutCatch, and a caught
 * fish is cleared with ClearData before its slot's return is timed. The steering tests place a
 * fish, push its state timer out of reach and run a frame, so a new state must come from the
 * boundary or the wall check. The last tests depend on the camera, which follows the boat: fish
 * out of its view must freeze, timer included.
 */
#include "core/send.h"
#include "model/fish_mgr.h"
#include "platform/loop/time.h"
#include "platform/render/world_text.h"
#include "sea_fixture.h"

TEST_F(SeaTest, EveryAreaShowsOneFishPerAvailableSlot) {
  ASSERT_EQ(FishCtrl::Instance().areaList.size(), 8u);
  for (FishAreaProxy* area : FishCtrl::Instance().areaList) {
    SCOPED_TRACE(area->fishAreaID);
    ASSERT_NE(area->areaInfo, nullptr);
    EXPECT_EQ(area->LiveFishCount(), static_cast<int>(area->areaInfo->GetCanUseList().size()));
    // The bound has about one unit of slack, so a new fish may stand slightly outside the circle
    // without failing.
    for (FishProxy* f : area->fishList) {
      EXPECT_EQ(f->state, FishState::SwimSlow);
      EXPECT_LE(engine::Distance(f->Transform().Position(), area->Transform().Position()),
                area->radius + 1.01f);
    }
  }
  EXPECT_EQ(FishCtrl::Instance().GetFishArea(), &Area(101));
}

TEST_F(SeaTest, AnAreaWithoutAModelShowsNoFishAndIgnoresRespawns) {
  engine::SceneObject* o = h.Scene().CreateObject("Area_999");
  FishAreaProxy* area = o->AddComponent<FishAreaProxy>();
  // The ID is set before Init, which finds no model for 999 and leaves areaInfo null. RefreshFish
  // has to cope with that null as well.
  area->fishAreaID = 999;
  area->Init();
  EXPECT_EQ(area->areaInfo, nullptr);
  EXPECT_TRUE(area->fishList.empty());
  area->RefreshFish();
  EXPECT_TRUE(area->fishList.empty());
}

TEST_F(SeaTest, ACaughtFishLeavesItsAreaAndItsSlotRespawnsAfterItsTime) {
  FishAreaProxy& area = Area(101);
  int full = area.LiveFishCount();
  FishProxy* fish = area.fishList[0];
  FishProxy* caughtBy = nullptr;
  // A drain of 1000 exceeds the hit points: curHP stops at 0 and the callback runs inside the
  // call, so caughtBy can be read on the next line.
  fish->InCatch(
      1000, [&](FishProxy* f) { caughtBy = f; }, false);
  EXPECT_EQ(caughtBy, fish);
  EXPECT_EQ(fish->state, FishState::BeCatched);
  EXPECT_EQ(fish->curHP, 0);
  EXPECT_TRUE(fish->m_rig->IsKinematic());
  EXPECT_EQ(area.LiveFishCount(), full - 1);
  // A second drain in the same tick does nothing: caught once.
  int calls = 0;
  fish->InCatch(
      1000, [&](FishProxy*) { ++calls; }, false);
  EXPECT_EQ(calls, 0);
  fish->ClearData();
  // Sardines come back after 9 s.
  h.Seconds(8.5);
  EXPECT_EQ(area.LiveFishCount(), full - 1);
  h.Seconds(1);
  EXPECT_EQ(area.LiveFishCount(), full);
}

TEST_F(SeaTest, FishRespawnRefreshesOnlyTheAreaOfItsID) {
  FishAreaProxy& a = Area(102);
  FishAreaProxy& b = Area(103);
  a.fishList[0]->ClearData();
  b.fishList[0]->ClearData();
  // A null info serves as a marker. Refreshing an area fills it in again, so whichever fish has
  // its info back shows which area handled the message.
  b.fishList[0]->info = nullptr;
  a.fishList[0]->info = nullptr;
  Send::SendMsg(SendType::FishRespawn, {102});
  EXPECT_NE(a.fishList[0]->info, nullptr);
  EXPECT_EQ(b.fishList[0]->info, nullptr);
  Send::SendMsg(SendType::FishRespawn, {777});  // nobody's: nothing changes
  EXPECT_EQ(b.fishList[0]->info, nullptr);
}

TEST_F(SeaTest, DrainingClampsAndLettingGoRestoresTheHitPoints) {
  FishProxy* fish = Area(104).fishList[0];
  // A negative drain would lift the hit points above the maximum, so curHP is held at maxHP.
  fish->InCatch(-1000, {}, true);
  EXPECT_EQ(fish->curHP, fish->maxHP);
  fish->InCatch(5, {}, true);
  EXPECT_LT(fish->curHP, fish->maxHP);
  EXPECT_TRUE(fish->inPlayerCatch);
  EXPECT_TRUE(fish->outlinable->Enabled());
  // One call has to undo everything the catch switched on: the lost hit points, the flag, the
  // outline and the info canvas.
  fish->OutCatch();
  EXPECT_EQ(fish->curHP, fish->maxHP);
  EXPECT_FALSE(fish->inPlayerCatch);
  EXPECT_FALSE(fish->outlinable->Enabled());
  EXPECT_FALSE(fish->infoView->canvas->Object().ActiveSelf());
}

TEST_F(SeaTest, AFishOutsideItsAreaTurnsBackTowardsItsCentre) {
  FishAreaProxy& area = Area(101);
  FishProxy* fish = area.fishList[0];
  engine::Vec3 c = area.Transform().Position();
  PlaceFish(fish, c + engine::Vec3{area.radius + 3, 0, 0});
  fish->state = FishState::SwimSlow;
  fish->curTime = 0;
  fish->changeStateTime = 100;
  h.Frames(1);
  EXPECT_EQ(fish->state, FishState::Avoid);
  // Entering Avoid replaces the forced 100 with the fish's own avoidTime, so the turn back is
  // limited in time.
  EXPECT_EQ(fish->changeStateTime, fish->avoidTime);
  // Due west of the fish, the heading is 270.
  EXPECT_NEAR(fish->targetAngle, 270, 1.0);
}

TEST_F(SeaTest, AFishFacingAWallTurnsAround) {
  FishAreaProxy& area = Area(101);
  FishProxy* fish = area.fishList[0];
  // Just inside the south wall's face, heading south.
  engine::Vec3 p{-2, 0, -28.5f};
  PlaceFish(fish, p);
  fish->Transform().SetEulerAngles({0, 180, 0});
  // The body gets the same rotation as the node, so physics and scene agree on the heading before
  // the frame runs.
  fish->m_rig->SetRotation(fish->Transform().Rotation());
  fish->curAngle = fish->targetAngle = 180;
  fish->state = FishState::Idle;
  fish->curTime = 0;
  fish->changeStateTime = 100;
  // The wall check runs at intervals. Filling its timer makes it due in the very next frame,
  // otherwise one frame could pass without a check.
  fish->curCheckTime = fish->maxCheckTime;
  // Physics queries see the moved fish only after its transform has been synced.
  engine::Physics::SyncTransforms();
  h.Frames(1);
  EXPECT_EQ(fish->state, FishState::Avoid);
  // The target is 180 + 180, left unwrapped, hence 360 and not 0. The angles picked by
  // ChangeState, tested below, stay under 360.
  EXPECT_NEAR(fish->targetAngle, 360, 1.0);
}

TEST_F(SeaTest, StateChangesFollowTheirRules) {
  FishProxy* fish = Area(101).fishList[0];
  fish->state = FishState::Idle;
  fish->ChangeState();
  EXPECT_EQ(fish->state, FishState::SwimSlow);
  fish->state = FishState::Hurt;
  fish->ChangeState();
  EXPECT_EQ(fish->state, FishState::Escape);
  // BeCatched is a dead end: ChangeState must not set a caught fish swimming again.
  fish->state = FishState::BeCatched;
  fish->ChangeState();
  EXPECT_EQ(fish->state, FishState::BeCatched);
  // Leaving Escape may lead to either of two states and to varying angles, so the step is
  // repeated, with the state put back each time.
  for (int i = 0; i < 20; ++i) {
    fish->state = FishState::Escape;
    fish->ChangeState();
    EXPECT_TRUE(fish->state == FishState::Idle || fish->state == FishState::SwimSlow);
    EXPECT_GE(fish->targetAngle, 0);
    EXPECT_LT(fish->targetAngle, 360);
  }
}

TEST_F(SeaTest, FishFarFromTheCameraHideTheirModelAndStandStill) {
  FishProxy* far = Area(108).fishList[0];
  h.Frames(1);
  EXPECT_FALSE(far->inShow);
  EXPECT_FALSE(far->Transform().GetChild(0)->Object().ActiveSelf());
  engine::Vec3 p = far->Transform().Position();
  float t = far->curTime;
  h.Seconds(1);
  // The timer is compared exactly: a hidden fish's clock stands still too, so it cannot change
  // state out of view.
  EXPECT_EQ(far->curTime, t);
  EXPECT_TRUE(engine::ApproxEqual(far->Transform().Position(), p, 1e-3f));
  EXPECT_TRUE(Area(101).fishList[0]->inShow);
}

TEST_F(SeaTest, AFishThatSwimsOutOfTheCamerasViewStopsWhereItIs) {
  // The camera near area 104 sets its fish swimming; then it goes back home and leaves them.
  PlaceBoat({0, 0, 100});
  h.Seconds(4);
  std::vector<FishProxy*> swimming;
  for (FishProxy* f : Area(104).fishList)
    if (f->inShow && f->m_rig && f->m_rig->Velocity().Length() > 0.1f) swimming.push_back(f);
  // Only fish that were really moving can prove a stop. With an empty list the loops below would
  // pass without checking anything.
  ASSERT_FALSE(swimming.empty());
  PlaceBoat({-2, 0, 20});
  h.Seconds(3);
  for (FishProxy* f : swimming) {
    ASSERT_FALSE(f->inShow);
    EXPECT_EQ(f->m_rig->Velocity(), engine::Vec3{});
  }
  // Positions are taken once the fish have stopped, so any drift in the next five seconds shows up
  // against them.
  std::vector<engine::Vec3> at;
  for (FishProxy* f : swimming) at.push_back(f->Transform().Position());
  h.Seconds(5);
  for (size_t i = 0; i < swimming.size(); ++i)
    EXPECT_TRUE(engine::ApproxEqual(swimming[i]->Transform().Position(), at[i], 1e-3f))
        << ::testing::PrintToString(swimming[i]->Transform().Position()) << " was "
        << ::testing::PrintToString(at[i]);
}
