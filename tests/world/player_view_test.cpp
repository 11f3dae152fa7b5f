/*
 * Checks how the boat's catch loop picks, drains, releases and stows fish, with the game booted
 * anew for each test by the fixture. Most tests hand a scan result straight to CatchActionList,
 * which updates curCatchList, and then call OnUpdate, which drains what was picked; that order
 * matters, since the update works on the earlier pick. Cargo entries added by AddFish limit what a
 * scan may pick and what may stay listed. The remaining tests cover the view cone, the home arrow
 * and the trailer's objects.
 */
#include "core/send.h"
#include "model/grade_mgr.h"
#include "platform/loop/time.h"
#include "platform/math/smooth_damp.h"
#include "platform/physics/collider.h"
#include "platform/scene/layers.h"
#include "sea_fixture.h"
#include "support/bus_recorder.h"
#include "world/field_of_view.h"
#include "world/follow_bezier_ctrl.h"

namespace {

// Keeps the input order, because the boat fills its rods in scan order. The addresses are those of
// the fishes' own transforms, so results can be compared by identity.
std::vector<engine::Node*> NodesOf(const std::vector<FishProxy*>& fish) {
  std::vector<engine::Node*> out;
  for (FishProxy* f : fish) out.push_back(&f->Transform());
  return out;
}

}  // namespace

TEST_F(SeaTest, PickingTakesOneFishPerRodInScanOrder) {
  // Needs at least three fish in area 101; the pointers are copied so the test does not depend on
  // the area's list afterwards.
  std::vector<FishProxy*> fish(Area(101).fishList.begin(), Area(101).fishList.begin() + 3);
  Cargo().GetData(BoatDataType::FishingRods)->SetLv(2);
  Boat().CatchActionList(NodesOf(fish));
  ASSERT_EQ(Boat().curCatchList.size(), 2u);
  EXPECT_EQ(Boat().curCatchList[0], &fish[0]->Transform());
  EXPECT_EQ(Boat().curCatchList[1], &fish[1]->Transform());
  // The first leaves both areas: it recovers and is dropped; the third takes the free rod on
  // the next scan.
  fish[0]->curHP = 1;
  Boat().CatchActionList(NodesOf({fish[1], fish[2]}));
  EXPECT_EQ(fish[0]->curHP, fish[0]->maxHP);
  EXPECT_EQ(Boat().curCatchList, NodesOf({fish[1]}));
  // Repeating the same scan fills the rod freed by the last one. The kept fish has moved up to
  // index 0, so the new one lands at index 1.
  Boat().CatchActionList(NodesOf({fish[1], fish[2]}));
  ASSERT_EQ(Boat().curCatchList.size(), 2u);
  EXPECT_EQ(Boat().curCatchList[1], &fish[2]->Transform());
}

TEST_F(SeaTest, AFishClaimedByABotIsNotPicked) {
  FishProxy* fish = Area(101).fishList[0];
  // The cargo is empty and no fish is on a rod, so this flag alone accounts for the empty pick.
  fish->inAICatch = true;
  Boat().CatchActionList(NodesOf({fish}));
  EXPECT_TRUE(Boat().curCatchList.empty());
}

TEST_F(SeaTest, AFullCargoSendsCapacityFullAtMostOncePerFiveSeconds) {
  // Cargo 3 of 4 and a salmon (capacity 2) in range.
  for (int i = 0; i < 3; ++i) Cargo().AddFish(101);
  FishProxy* salmon = Area(105).fishList[0];
  BusRecorder bus;
  // No time passes between these ten scans, so they must share a single message.
  for (int i = 0; i < 10; ++i) Boat().CatchActionList(NodesOf({salmon}));
  EXPECT_TRUE(Boat().curCatchList.empty());
  EXPECT_EQ(bus.Of(SendType::CapacityFull).size(), 1u);
  // A scan refused at 4.8 seconds must not restart the wait: 4.8 + 0.3 = 5.1 seconds after the
  // first message the next one is due, though only 0.3 seconds after the silent scan.
  h.Seconds(4.8);
  Boat().CatchActionList(NodesOf({salmon}));
  EXPECT_EQ(bus.Of(SendType::CapacityFull).size(), 1u);
  h.Seconds(0.3);
  Boat().CatchActionList(NodesOf({salmon}));
  EXPECT_EQ(bus.Of(SendType::CapacityFull).size(), 2u);
}

TEST_F(SeaTest, DrainingHalvesTheSpeedAndSoftensTheTurn) {
  FishProxy* fish = Area(101).fishList[0];
  Boat().CatchActionList(NodesOf({fish}));
  ASSERT_FALSE(Boat().curCatchList.empty());
  // Read after the pick and before the update, so the difference below is exactly one tick's
  // drain.
  float hp = fish->curHP;
  Boat().targetRot = {0, 0, 0};
  Boat().OnUpdate({0, 0, 10});
  float dt = engine::Time::FixedDeltaTime();
  engine::Vec3 moveVelocity;
  // The input speed of 10 is halved to 5 by the fish on the rod. The boat starts from rest, so one
  // fixed step of smoothing from zero gives the expected value.
  engine::Vec3 expected = engine::SmoothDamp(engine::Vec3{}, {0, 0, 5}, moveVelocity, 0.1f, dt);
  EXPECT_NEAR(Boat().m_rig->Velocity().z, expected.z, 1e-5);
  float turnVelocity = 0;
  // The boat starts at a heading of 90 and turns towards 0, with a smoothing time of 0.25 seconds
  // while draining.
  EXPECT_FLOAT_EQ(Boat().curAngleY, engine::SmoothDampAngle(90, 0, turnVelocity, 0.25f, dt));
  // FishSpeed 16 at level 1: 1.6 hit points per second of the caller's tick.
  EXPECT_NEAR(hp - fish->curHP, 1.6f * engine::Time::DeltaTime(), 1e-5);
  EXPECT_TRUE(fish->inPlayerCatch);
  EXPECT_TRUE(fish->infoView->canvas->Object().ActiveSelf());
}

TEST_F(SeaTest, ACaughtFishGoesIntoTheCargoGivesExperienceAndRidesTheTrailer) {
  BusRecorder bus;
  FishProxy* fish = Area(101).fishList[0];
  int before = static_cast<int>(Area(101).fishList.size());
  // At 1.6 hit points per second this lasts well under a millisecond, so a single update completes
  // the catch.
  fish->curHP = 0.001f;
  Boat().CatchActionList(NodesOf({fish}));
  Boat().OnUpdate({});
  EXPECT_EQ(fish->state, FishState::BeCatched);
  EXPECT_EQ(Cargo().fishIDList, std::vector<int32_t>{101});
  EXPECT_EQ(GradeMgr::Instance().CurExp(), RefFish::GetRef(101)->Exp);
  EXPECT_EQ(static_cast<int>(Area(101).fishList.size()), before - 1);
  EXPECT_EQ(bus.Of(SendType::CapacityChange).size(), 1u);
  h.Seconds(0.6);  // the flight onto the trailer
  ASSERT_EQ(Player().ShownTrailerCount(), 1);
  EXPECT_EQ(fish->Transform().Parent(), Player().Trailers()[0]->fishPool);
  // It stayed listed until a scan no longer saw it (its collider is off, it has flown away).
  EXPECT_TRUE(Boat().curCatchList.empty());
}

TEST_F(SeaTest, AFishThatStopsFittingWhileDrainedIsReleased) {
  FishProxy* salmon = Area(105).fishList[0];
  Boat().CatchActionList(NodesOf({salmon}));
  ASSERT_EQ(Boat().curCatchList.size(), 1u);
  // The cargo is filled after the pick; done earlier, the scan would refuse the salmon and there
  // would be nothing to release.
  for (int i = 0; i < 3; ++i) Cargo().AddFish(101);  // 3 of 4: no room for 2 more
  // Lowered so that a release, which restores full health, can be told from a fish that was merely
  // never drained.
  salmon->curHP = 1;
  Boat().OnUpdate({});
  EXPECT_TRUE(Boat().curCatchList.empty());
  EXPECT_EQ(salmon->curHP, salmon->maxHP);
}

TEST_F(SeaTest, TheConeFollowsTheFishingRadiusUpgrade) {
  FieldOfView* cone = Boat().m_fieldOfView;
  ASSERT_NE(cone, nullptr);
  BoatData* radius = Cargo().GetData(BoatDataType::FishingRadius);
  EXPECT_NEAR(cone->viewRadius, 15.5f / 3.5f + 3, 1e-4);
  EXPECT_FLOAT_EQ(cone->viewAngle, 100);
  radius->SetLv(radius->GetMax());
  // Sent after the level is set, so a listener that recomputes the cone reads the new level.
  Send::SendMsg(SendType::BoatUpgrade, {});
  // Level 1 adds nothing, so the top level stays one share short of 150: a maximum of 10 would
  // give 100 + 5 * 9 = 145.
  EXPECT_FLOAT_EQ(cone->viewAngle, 100 + (50.0f / radius->GetMax()) * (radius->GetMax() - 1));
}

TEST_F(SeaTest, TheHomeArrowShowsOnlyWithCargoAwayFromHome) {
  Boat().CatchActionList({});
  EXPECT_FALSE(Boat().homeTip->Object().ActiveSelf());
  Cargo().AddFish(101);
  Boat().CatchActionList({});
  EXPECT_TRUE(Boat().homeTip->Object().ActiveSelf());
  // The cargo still holds its fish, so the position near home is what hides the arrow.
  PlaceBoat({-2, 0, 12});
  Boat().CatchActionList({});
  EXPECT_FALSE(Boat().homeTip->Object().ActiveSelf());
}

TEST_F(SeaTest, TheConeSeesAFishBeforeAnObstacleAndNotOneBehindIt) {
  // Open water east of the start, away from every island and area.
  engine::Scene& scene = h.Scene();
  auto make = [&](const char* name, const char* layer, engine::Vec3 pos) {
    engine::SceneObject* o = scene.CreateObject(name);
    o->SetLayer(engine::Layers::NameToLayer(layer));
    o->Transform().SetPosition(pos);
    return o;
  };
  engine::SceneObject* eye = make("eye", "Default", {45, 0, -20});
  FieldOfView* fov = eye->AddComponent<FieldOfView>();
  fov->viewRadius = 10;
  fov->viewAngle = 40;
  fov->rayCount = 20;
  fov->targetMask = engine::Layers::GetMask({"Fish"});
  fov->obstacleMask = engine::Layers::GetMask({"Wall"});
  // The near face is 5.5 ahead of the eye and reaches 1.5 to each side, about 15 degrees; the fish
  // 9 ahead spans only about 3 degrees each way, so it is fully covered.
  make("wall", "Wall", {45, 0, -14})->AddComponent<engine::BoxCollider>()->size = {3, 3, 1};
  engine::SceneObject* before = make("before", "Fish", {45, 0, -17});
  before->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  engine::SceneObject* behind = make("behind", "Fish", {45, 0, -11});
  behind->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  int calls = 0;
  // The callback holds the counter by reference, so no sweep may run once the test body has
  // returned.
  fov->AddCatchAction(this, [&] { ++calls; });
  h.Frames(1);
  // The sweep tests colliders, so positions set through transforms must reach the physics world
  // first.
  engine::Physics::SyncTransforms();
  fov->Sweep();
  EXPECT_EQ(fov->visibleTargets, std::vector<engine::Node*>{&before->Transform()});
  EXPECT_GE(calls, 2);
  // Turned half round, it sees neither.
  eye->Transform().SetEulerAngles({0, 180, 0});
  fov->Sweep();
  EXPECT_TRUE(fov->visibleTargets.empty());
}

TEST_F(SeaTest, ATrailerRebuiltWhileAFishFliesHasOneObjectPerCargoEntryEveryFrame) {
  LoadCargo(101, 2);
  FishProxy* fish = Area(101).fishList[0];
  fish->curHP = 0.001f;
  Boat().CatchActionList(NodesOf({fish}));
  Boat().OnUpdate({});
  ASSERT_EQ(Cargo().fishIDList.size(), 3u);
  ASSERT_EQ(Player().FishFlyingToBoat(), 1);
  auto carried = [&] {
    int n = Player().FishFlyingToBoat();
    for (const TrailerView* t : Player().Trailers()) n += t->FishCount();
    return n;
  };
  // What a deliverer does on taking the oldest fish: the trailer is rebuilt from the cargo list,
  // whose newest entry is the fish still in the air.
  Cargo().RemoveFish({101});
  // Two cargo entries remain and one of them is in the air, so the rebuild may place just one
  // object: 1 + 1 = 2. Placing both would make three.
  Player().ClearTrailer();
  // Counting comes before stepping, so the state right after the rebuild is checked too, and the
  // frame of landing must neither lose nor double the fish.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(carried(), 2) << "frame " << i;
    h.Frames(1);
  }
  ASSERT_EQ(Player().FishFlyingToBoat(), 0);
  EXPECT_EQ(carried(), 2);
  EXPECT_EQ(fish->Transform().Parent(), Player().Trailers()[0]->fishPool);
}
