/*
 * Plays the map's fences, camera and islands through bus messages and boat placement, letting game
 * time run in between. Fence unlocks queue up in the camera manager, which shows them one by one
 * and keeps the controls locked until the queue is empty; reaching a grade leads into the same
 * show. Islands respond to the boat's distance: a service island brings up its button, and home
 * sells the cargo fish by fish. Waits are chosen around the lengths of these animations, so
 * changing a duration means checking the waits too.
 */
#include "core/send.h"
#include "model/currency_mgr.h"
#include "model/grade_mgr.h"
#include "model/map_mgr.h"
#include "platform/camera/camera.h"
#include "platform/gui/button.h"
#include "platform/render/world_text.h"
#include "sea_fixture.h"
#include "support/bus_recorder.h"
#include "ui/window_mgr.h"
#include "world/camera_mgr.h"
#include "world/gain_coin_ctrl.h"
#include "world/home_island.h"
#include "world/map_view.h"
#include "world/service_islands.h"

namespace {

// Finds a fence of the current map by its object name, or gives null when there is none. The tests
// dereference the result directly, so they pass only names that the map has.
FenceView* Fence(const std::string& name) {
  for (FenceView* f : MapCtrl::Instance().curMap->fenceList)
    if (f->GameObject().Name() == name) return f;
  return nullptr;
}

}  // namespace

TEST_F(SeaTest, TheMapPairsItsFencesWithTheModelAndAttachesTheIslands) {
  MapCtrl& map = MapCtrl::Instance();
  ASSERT_NE(map.curMap, nullptr);
  ASSERT_EQ(map.curMap->fenceList.size(), 4u);
  EXPECT_NE(map.homeIsland, nullptr);
  EXPECT_NE(map.exchangeIsland, nullptr);
  EXPECT_NE(map.fishFarmIsland, nullptr);
  EXPECT_NE(map.botIsland, nullptr);
  EXPECT_NE(map.blackMarketIsland, nullptr);
  EXPECT_FLOAT_EQ(map.homeIsland->radius, 12);
  for (FenceView* f : map.curMap->fenceList) {
    EXPECT_TRUE(f->GameObject().ActiveSelf()) << f->GameObject().Name();
    EXPECT_GT(f->animTime, 0);
  }
  // The label names the grade that opens the fence. Fence_1 opens at grade 2, as a later test
  // shows, so Fence_2 asks for 3.
  ASSERT_NE(Fence("Fence_2")->txtDesc, nullptr);
  EXPECT_EQ(Fence("Fence_2")->txtDesc->text, "Lv 3 require");
}

TEST_F(SeaTest, FencesUnlockedTogetherAreShownInOrderWithOneShowOver) {
  // The recorder has to exist before the first message, or the first lock would be missed.
  BusRecorder bus;
  Send::SendMsg(SendType::FenceUnlock, {std::string("Fence_1")});
  Send::SendMsg(SendType::FenceUnlock, {std::string("Fence_2")});
  EXPECT_TRUE(CameraMgr::Instance().InUnlockFence());
  // 1 s of flight, 1.5 s of the fence sinking: the first is gone, the second still stands.
  h.Seconds(2.7);
  EXPECT_FALSE(Fence("Fence_1")->GameObject().ActiveSelf());
  EXPECT_TRUE(Fence("Fence_2")->GameObject().ActiveSelf());
  EXPECT_TRUE(CameraMgr::Instance().InUnlockFence());
  // This brings the total to 5.4 s, past the 5 s that two shows of 2.5 s take, so the queue is
  // empty.
  h.Seconds(2.7);
  EXPECT_FALSE(Fence("Fence_2")->GameObject().ActiveSelf());
  EXPECT_TRUE(Fence("Fence_3")->GameObject().ActiveSelf());
  EXPECT_FALSE(CameraMgr::Instance().InUnlockFence());
  auto locks = bus.Of(SendType::LockCtrl);
  // Each show starts with its own lock, but the release comes once, after the last. A release
  // between the two would hand control back for a moment mid-show.
  ASSERT_EQ(locks.size(), 3u);
  EXPECT_EQ(locks[0].values, std::vector<std::string>{"bool true"});
  EXPECT_EQ(locks[1].values, std::vector<std::string>{"bool true"});
  EXPECT_EQ(locks[2].values, std::vector<std::string>{"bool false"});
  EXPECT_EQ(MapCtrl::Instance().curMap->shownFences, 2);
}

TEST_F(SeaTest, AQueuedNameWithoutAFenceStillEndsTheShow) {
  Send::SendMsg(SendType::FenceUnlock, {std::string("Fence_9")});
  // The wait outlasts the 1 s flight. If a missing fence stalled the queue, the controls would
  // stay locked for good.
  h.Seconds(1.5);
  EXPECT_FALSE(CameraMgr::Instance().InUnlockFence());
}

TEST_F(SeaTest, ReachingGradeTwoOpensTheFirstFenceAndTheWorldStandsStillMeanwhile) {
  // The stick is pushed north before the show starts, so a boat that stays put proves the pause.
  // It is never released, and the boat must move off again by itself afterwards.
  Send::SendMsg(SendType::CtrlDown, {engine::Vec2{}});
  Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{0, 1}});
  // Filling the experience up to the current maximum is what raises the grade from 1 to 2.
  GradeMgr::Instance().SetCurExp(GradeMgr::Instance().m_maxExp);
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 2);
  ASSERT_TRUE(CameraMgr::Instance().InUnlockFence());
  engine::Vec3 boat = Boat().Transform().Position();
  h.Seconds(2);
  EXPECT_TRUE(CameraMgr::Instance().InUnlockFence());
  EXPECT_TRUE(engine::ApproxEqual(Boat().Transform().Position(), boat, 1e-3f));
  // The camera went to the fence (z 60, shown from 7 units south of it).
  engine::Vec3 look = CameraMgr::Instance().LookPoint();
  EXPECT_NEAR(look.z, 53, 0.5);
  h.Seconds(1);
  EXPECT_FALSE(CameraMgr::Instance().InUnlockFence());
  EXPECT_FALSE(Fence("Fence_1")->GameObject().ActiveSelf());
  EXPECT_TRUE(Fence("Fence_2")->GameObject().ActiveSelf());
  h.Seconds(1);
  EXPECT_GT(Boat().Transform().Position().z, boat.z + 2);
}

TEST_F(SeaTest, TheCameraFollowsTheBoatAtItsOffset) {
  CameraMgr& cam = CameraMgr::Instance();
  ASSERT_NE(cam.GetCamera(), nullptr);
  EXPECT_EQ(cam.GetPlayer(), &Boat().GameObject());
  engine::Vec3 at = cam.GetCamera()->Transform().Position();
  EXPECT_TRUE(engine::ApproxEqual(at, Boat().Transform().Position() + cam.offsetPos, 1e-3f));
  PlaceBoat({10, 0, 30});
  h.Seconds(1.5);
  at = cam.GetCamera()->Transform().Position();
  EXPECT_TRUE(engine::ApproxEqual(at, engine::Vec3{10, 0, 30} + cam.offsetPos, 0.05f));
  // The boat is at z 30, so these points lie 50 and 50.5 units ahead of it: the view's limit falls
  // between them and 50 itself still counts.
  EXPECT_TRUE(cam.CheckInView({10, 0, 80}));
  EXPECT_FALSE(cam.CheckInView({10, 0, 80.5f}));
}

// Parks the boat by the exchange island and works out where its button appears on the screen. That
// point is valid only while the camera stays put, so it is computed after the camera has had time
// to settle, and the tests neither move the boat nor run frames.
class WorldButtonTest : public SeaTest {
 protected:
  void SetUp() override {
    SeaTest::SetUp();
    // Next to the exchange island, so its button shows.
    PlaceBoat({-32, 0, 14});
    h.Seconds(1.5);
    island = MapCtrl::Instance().exchangeIsland;
    ASSERT_TRUE(island->showTip);
    engine::Camera* cam = CameraMgr::Instance().GetCamera();
    engine::Vec3 s = cam->WorldToScreenPoint(island->Button()->Transform().Position());
    onButton = {s.x, s.y};
  }
  ExchangeIsland* island = nullptr;
  engine::Vec2 onButton;
};

TEST_F(WorldButtonTest, DownAndUpOnTheSameButtonOpensItsWindow) {
  EXPECT_TRUE(CameraMgr::Instance().WorldUIRay(true, onButton));
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("ExchangerWindow"));
  // The release returns false even though it clicks, so the result tells only whether a press
  // landed on a button. The open window is the proof of the click.
  EXPECT_FALSE(CameraMgr::Instance().WorldUIRay(false, onButton));
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("ExchangerWindow"));
}

TEST_F(WorldButtonTest, ReleasingElsewhereClicksNothing) {
  EXPECT_TRUE(CameraMgr::Instance().WorldUIRay(true, onButton));
  CameraMgr::Instance().WorldUIRay(false, {5, 5});
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("ExchangerWindow"));
  // A press at the same spot hits nothing, which confirms that the release above really was off
  // the button.
  EXPECT_FALSE(CameraMgr::Instance().WorldUIRay(true, {5, 5}));
}

TEST_F(SeaTest, AServiceIslandShowsItsButtonOnlyWhileTheBoatIsInRange) {
  FishFarmIsland* farm = MapCtrl::Instance().fishFarmIsland;
  EXPECT_FALSE(farm->showTip);
  EXPECT_FALSE(farm->AnimatedNode()->Object().ActiveSelf());
  PlaceBoat({30, 0, 8});
  h.Seconds(0.5);
  EXPECT_TRUE(farm->showTip);
  EXPECT_TRUE(farm->AnimatedNode()->Object().ActiveSelf());
  // Out and back in quickly: never left active at zero scale.
  PlaceBoat({-2, 0, 20});
  // Two frames begin the shrinking but do not finish it. Coming back must cancel it, or its end
  // would switch the node off while the boat is in range.
  h.Frames(2);
  PlaceBoat({30, 0, 8});
  h.Seconds(0.5);
  EXPECT_TRUE(farm->AnimatedNode()->Object().ActiveSelf());
  EXPECT_GT(farm->AnimatedNode()->LocalScale().x, 0);
  PlaceBoat({-2, 0, 20});
  h.Seconds(0.5);
  EXPECT_FALSE(farm->AnimatedNode()->Object().ActiveSelf());
}

TEST_F(SeaTest, AtHomeTheCargoIsSoldOneFishATenthOfASecondFromTheLastSegment) {
  for (int i = 0; i < 4; ++i) Cargo().AddFish(101);
  // The fish went straight into the cargo, so the trailer is laid out again from its list here.
  Player().ClearTrailer();
  double gold = CurrencyMgr::Instance().Gold();
  BusRecorder bus;
  PlaceBoat({-2, 0, 12});
  h.Frames(1);
  EXPECT_EQ(Cargo().CurCapacity, 3);
  // The first fish went in the first frame, 4 to 3. Seven frames at 60 a second are about 0.117 s,
  // enough for one more but not two.
  h.Frames(7);  // 0.1 s, at frame granularity
  EXPECT_EQ(Cargo().CurCapacity, 2);
  h.Seconds(0.5);
  EXPECT_EQ(Cargo().CurCapacity, 0);
  EXPECT_NEAR(CurrencyMgr::Instance().Gold() - gold, 4 * RefFish::GetRef(101)->Price, 1e-6);
  // The coin messages belong to the landings, so the last fish gets time to finish its flight
  // before they are counted.
  h.Seconds(0.6);
  auto coins = bus.Of(SendType::ShowFlyCoin);
  ASSERT_EQ(coins.size(), 4u);
  EXPECT_EQ(coins[0].values.back(), "int 8");  // 8 gold: 8 icons
  EXPECT_EQ(MapCtrl::Instance().homeIsland->unloadedCount, 4);
  // The top panel turned each landing into coin icons flying to the gold counter.
  EXPECT_GT(h.Scene().FindObjectsOfType<FxCoinProxy>(true).size(), 0u);
  EXPECT_EQ(Player().ShownTrailerCount(), 0);
}

TEST_F(SeaTest, LeavingHomeStopsTheUnloadingAfterTheCurrentFish) {
  for (int i = 0; i < 4; ++i) Cargo().AddFish(101);
  Player().ClearTrailer();
  PlaceBoat({-2, 0, 12});
  h.Frames(1);
  // One frame in range has sold one fish, 4 to 3. A second away would be enough to sell the rest
  // if the unloading went on.
  PlaceBoat({-2, 0, 20});
  h.Seconds(1);
  EXPECT_EQ(Cargo().CurCapacity, 3);
  EXPECT_FALSE(MapCtrl::Instance().homeIsland->recycleFish);
}
