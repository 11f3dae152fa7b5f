/*
 * Checks how the player manager turns stick messages into heading and velocity, and cargo into
 * trailer segments. A drag turns the heading at once and its direction is kept, so later frames go
 * on turning and driving without new messages, until a release or an obstacle brings the velocity
 * to zero. Cargo written directly reaches the trailer only when it is laid out again. Upgrades
 * work in two steps: the data changes first, then a message makes the manager take it up.
 */
#include "sea_fixture.h"

#include "core/send.h"
#include "model/extra_mgr.h"
#include "model/map_mgr.h"
#include "platform/loop/time.h"
#include "platform/math/smooth_damp.h"

TEST(TrailerLayout, OneSegmentPerTenUnitsAtMostFiveFullOnesAndAPartOne) {
  // Up to 50 the count is the capacity over ten, rounded up: 11 gives 2 and 41 gives 5. Beyond
  // that it is five, plus one only when a remainder is left, so 59 gives 6 but 60 drops back to 5.
  const std::pair<int, int> cases[] = {{0, 0},  {1, 1},  {10, 1}, {11, 2}, {41, 5}, {50, 5},
                                       {51, 6}, {55, 6}, {59, 6}, {60, 5}, {61, 6}, {70, 5}};
  for (auto [capacity, segments] : cases)
    EXPECT_EQ(PlayerMgr::TrailerCountFor(capacity), segments) << capacity;
}

TEST_F(SeaTest, TheBoatStartsAtItsSavedPlaceFacingEastWithAnEmptyTrailer) {
  engine::Vec3 p = Boat().Transform().Position();
  EXPECT_NEAR(p.x, -2, 1e-4);
  EXPECT_NEAR(p.z, 20, 1e-4);
  EXPECT_NEAR(Boat().curAngleY, 90, 1e-4);
  EXPECT_EQ(Player().ShownTrailerCount(), 0);
  // No deflection: no velocity, and it stays.
  h.Seconds(1);
  EXPECT_EQ(Player().targetVelocity, engine::Vec3{});
  EXPECT_NEAR(Boat().Transform().Position().z, 20, 1e-3);
}

TEST_F(SeaTest, CargoTotalsShowTheirSegmentCount) {
  const std::pair<int, int> cases[] = {{10, 1}, {11, 2}, {50, 5}, {55, 6}, {60, 5}, {3, 1}};
  // No time passes between the cases, so the count has to follow each call at once and not wait
  // for segments to grow or shrink. The last case leaves one segment shown, which the checks after
  // the wait rely on.
  for (auto [capacity, segments] : cases) {
    Player().SetFishToTrailer(capacity, nullptr);
    EXPECT_EQ(Player().ShownTrailerCount(), segments) << capacity;
  }
  h.Seconds(0.5);
  // Hidden segments shrink and then go inactive; shown ones grew to full size.
  const auto& list = Player().Trailers();
  EXPECT_EQ(list.size(), 6u);
  EXPECT_TRUE(list[0]->GameObject().ActiveSelf());
  EXPECT_EQ(list[0]->Transform().LocalScale(), engine::Vec3::One());
  EXPECT_FALSE(list[5]->GameObject().ActiveSelf());
}

TEST_F(SeaTest, UnloadingTakesFishFromTheLastSegmentFirstAndPaysForEach) {
  // 22 units of sardines (capacity 1 each) ride on three segments.
  Cargo().CurCapacity = 0;
  // The list and the capacity are written separately and must agree: 22 fish of one unit each make
  // 22. Laid out, they fill the segments with 10, 10 and 2.
  Cargo().fishIDList.clear();
  for (int i = 0; i < 22; ++i) Cargo().fishIDList.push_back(101);
  Cargo().CurCapacity = 22;
  Player().ClearTrailer();
  ASSERT_EQ(Player().ShownTrailerCount(), 3);
  const auto& list = Player().Trailers();
  EXPECT_EQ(list[0]->FishCount(), 10);
  EXPECT_EQ(list[2]->FishCount(), 2);
  for (int i = 0; i < 22; ++i) {
    int last = Player().ShownTrailerCount() - 1;
    // The expected node is read before the call that unloads it, since that call can empty the
    // segment and lower the shown count. RecycleLastFish leaves the fish in place here, as
    // HomeRecycleFish then returns the same node.
    engine::Node* expected = list[last]->RecycleLastFish();
    double price = 0;
    engine::Node* fish = Player().HomeRecycleFish(price);
    ASSERT_EQ(fish, expected) << i;
    EXPECT_GT(price, 0);
    fish->SetParent(nullptr, true);  // the island takes it away
  }
  EXPECT_EQ(Cargo().CurCapacity, 0);
  EXPECT_EQ(Player().ShownTrailerCount(), 0);
  // Starting from 1 shows that the call itself writes 0 when there is no fish left to sell.
  double price = 1;
  EXPECT_EQ(Player().HomeRecycleFish(price), nullptr);
  EXPECT_EQ(price, 0);
}

// Each pair holds a stick deflection and the smoothing time expected for it, 0.1 / deflection: a
// full push gives 0.1 s, a half push 0.2 s, so a weaker push turns more slowly.
class DragTurn : public SeaTest, public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(DragTurn, OneDragTurnsTheHeadingWithASmoothingTimeOfATenthOverTheDeflection) {
  auto [length, smoothTime] = GetParam();
  Player().targetEuler = {0, 90, 0};
  Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{0, length}});
  // The expected value is a single smoothing step from rest over one frame's time. No frame is
  // run, so the turn must happen while the message is handled.
  float velocity = 0;
  float expected = engine::SmoothDampAngle(90, 0, velocity, smoothTime, engine::Time::DeltaTime());
  EXPECT_FLOAT_EQ(Player().targetEuler.y, expected);
  EXPECT_LT(Player().targetEuler.y, 90);
  EXPECT_EQ(Boat().targetRot.y, Player().targetEuler.y);
}

INSTANTIATE_TEST_SUITE_P(Deflections, DragTurn,
                         ::testing::Values(std::pair{1.0f, 0.1f}, std::pair{0.5f, 0.2f}));

TEST_F(SeaTest, ADragWithAZeroVectorChangesOnlyTheDirection) {
  Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{1, 0}});
  float before = Player().targetEuler.y;
  // The smoothing time divides by the deflection, which has no meaning at zero, so the heading
  // must stay as it was while the direction is cleared.
  Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{}});
  EXPECT_EQ(Player().targetEuler.y, before);
  EXPECT_EQ(Player().curDir, engine::Vec2{});
}

TEST_F(SeaTest, AFullDeflectionMovesTheBoatAtItsSpeedAndReleaseStopsIt) {
  Send::SendMsg(SendType::CtrlDown, {engine::Vec2{}});
  Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{0, 1}});
  h.Seconds(2);
  // 332 x 0.02 = 6.64 units per second once the smoothing has caught up.
  EXPECT_NEAR(Player().targetVelocity.z, 332 * 0.02f, 1e-3);
  engine::Vec3 p = Boat().Transform().Position();
  // Two seconds at 6.64 would carry the boat 13.28 units. Asking for only 8 beyond the start at z
  // 20 leaves room for the turn from east and the build-up of speed.
  EXPECT_GT(p.z, 28);
  Send::SendMsg(SendType::CtrlUp, {engine::Vec2{}});
  // The boat may coast during the first second; only the second one must be nearly still.
  h.Seconds(1);
  float z = Boat().Transform().Position().z;
  h.Seconds(1);
  EXPECT_NEAR(Boat().Transform().Position().z, z, 0.05);
}

TEST_F(SeaTest, TheBoatStopsBeforeAWall) {
  // Heading south at the south wall (z = -31): the probes see its ray blocker.
  PlaceBoat({-2, 0, -27}, 180);
  Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{0, -1}});
  h.Frames(2);
  EXPECT_TRUE(Boat().CheckObstacle());
  // The stick is still pushed south, so the zero comes from the obstacle and not from a release.
  EXPECT_EQ(Player().targetVelocity, engine::Vec3{});
}

TEST_F(SeaTest, ABoatSpeedUpgradeRaisesTheSpeedByTwoPerValue) {
  BoatData* data = Cargo().GetData(BoatDataType::BoatSpeed);
  float before = Player().speed;
  data->SetLv(data->Lv() + 1);
  // The message carries no value, so the level has to be raised before it is sent.
  Send::SendMsg(SendType::BoatUpgrade, {});
  EXPECT_FLOAT_EQ(Player().speed - before, 2.0f);
}

TEST_F(SeaTest, AModelChangeRebuildsTheTrailerBehindTheNewBoat) {
  LoadCargo(101, 3);
  h.Seconds(0.5);
  // The old boat is kept to compare with. Boat() gives the new one after the message, while the
  // old object is switched off but can still be read here.
  PlayerView* old = &Boat();
  ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().m_curMapID)->SetBoatModelLv(2);
  Send::SendMsg(SendType::BoatModelLvUp, {});
  ASSERT_NE(&Boat(), old);
  EXPECT_NE(Boat().GameObject().Name().find("Boat_2"), std::string::npos);
  EXPECT_FALSE(old->GameObject().ActiveSelf());
  const auto& list = Player().Trailers();
  int fish = 0;
  for (TrailerView* t : list) fish += t->inShow ? t->FishCount() : 0;
  EXPECT_EQ(fish, 3);
  // The first segment must follow the new boat, or the trailer would hang on to the one switched
  // off.
  EXPECT_EQ(list[0]->target, &Boat().Transform());
}

TEST_F(SeaTest, AStickHeldStillKeepsTurningTheBoatEveryFrame) {
  // One drag north from an eastward heading, then nothing: a mouse or a key held still.
  Send::SendMsg(SendType::CtrlDown, {engine::Vec2{}});
  Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{0, 1}});
  // 0.75 s is 45 frames, the same span as the loop below, so the two headings can be compared.
  h.Seconds(0.75);
  EXPECT_NEAR(Player().targetEuler.y, 0, 1);
  EXPECT_NEAR(Boat().curAngleY, 0, 2);
  // A drag every frame turns no faster than one held still: once a frame either way.
  float held = Player().targetEuler.y;
  PlaceBoat(Boat().Transform().Position(), 90);
  for (int i = 0; i < 45; ++i) {
    // Two drags before each frame would turn the boat about twice as fast if every message
    // counted, so matching the held heading shows the limit of one turn a frame.
    Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{0, 1}});
    Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{0, 1}});
    h.Frames(1);
  }
  EXPECT_NEAR(Player().targetEuler.y, held, 0.5);
}
