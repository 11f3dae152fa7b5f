// The moments of joy: a new grade, an upgrade bought, a sale at home and a fence opening each
// show something and sound, and all of it is over in a couple of seconds.
#include "core/sound_mgr.h"
#include "model/currency_mgr.h"
#include "model/grade_mgr.h"
#include "platform/audio/audio.h"
#include "platform/gui/graphic.h"
#include "platform/render/effects.h"
#include "platform/render/world_text.h"
#include "ui/grade_banner.h"
#include "world/boat_flourish.h"
#include "world/camera_mgr.h"
#include "world/home_island.h"
#include "world/map_view.h"
#include "world/sale_tally.h"
#include "world/sea_fixture.h"

namespace {

// The cast is unchecked, so this relies on the harness engine running with the null mixer.
int Audible(GameHarness& h, const std::string& clip) {
  return static_cast<engine::NullAudioMixer*>(h.Engine().Get<engine::IAudioMixer>())
      ->CountAudible(clip);
}

// Null when the scene holds no banner, which the caller turns into a failed assertion.
GradeBanner* Banner(GameHarness& h) {
  auto all = h.Scene().FindObjectsOfType<GradeBanner>(true);
  return all.empty() ? nullptr : all.front();
}

}  // namespace

TEST_F(SeaTest, ANewGradeShowsTheBannerWithConfettiAndAFountainAndSoundsItsFanfare) {
  GradeBanner* banner = Banner(h);
  ASSERT_TRUE(banner) << "the main window carries the grade banner";
  BoatFlourish* boat = Boat().GetComponent<BoatFlourish>();
  ASSERT_TRUE(boat);
  // Experience equal to the maximum is enough for the rise, and the grade changes within the call,
  // before any frame runs.
  GradeMgr::Instance().SetCurExp(GradeMgr::Instance().m_maxExp);
  ASSERT_EQ(GradeMgr::Instance().CurGrade(), 2);
  h.Frames(6);
  EXPECT_TRUE(banner->Showing());
  engine::Node* grade = banner->Transform().Find("Banner/txtGrade");
  ASSERT_TRUE(grade);
  EXPECT_EQ(grade->Object().GetComponent<engine::Text>()->text, "Lv 2");
  EXPECT_GT(banner->ConfettiInFlight(), 10);
  EXPECT_TRUE(boat->Fountaining());
  EXPECT_EQ(Audible(h, "GradeUp"), 1);
  // With the 6 frames above, this makes about 2.2 seconds since the rise.
  h.Seconds(2.1);
  EXPECT_FALSE(banner->Showing()) << "the moment is over within two seconds";
  EXPECT_FALSE(boat->Fountaining());
  EXPECT_FALSE(banner->Transform().Find("Banner")->Object().ActiveSelf()) << "hidden again";

  // A grade set without a rise (a load, a grade set back) is no moment of joy.
  GradeMgr::Instance().SetCurGrade(2);
  // The first call sets the grade it already has and the second lowers it, so neither is a rise.
  GradeMgr::Instance().SetCurGrade(1);
  h.Frames(2);
  EXPECT_FALSE(banner->Showing());
  // Still the one fanfare from the rise above; a second would have made the count 2.
  EXPECT_EQ(Audible(h, "GradeUp"), 1);
}

TEST_F(SeaTest, AnUpgradeBoughtMakesTheBoatBowAndFlash) {
  BoatFlourish* boat = Boat().GetComponent<BoatFlourish>();
  ASSERT_TRUE(boat);
  engine::Node* hull = Boat().Transform().Find("Boat_idle");
  auto* rim = hull->Object().GetComponent<engine::Outlinable>();
  ASSERT_TRUE(rim);
  // Checked before the purchase, so that finding the rim on afterwards proves the purchase did it.
  EXPECT_FALSE(rim->Enabled()) << "no rim until something is bought";
  CurrencyMgr::Instance().AddCoin(1e6, GoldReason::Upgrade);
  Cargo().GetData(BoatDataType::FishSpeed)->Upgrade();
  h.Frames(3);
  EXPECT_TRUE(boat->Flashing());
  EXPECT_TRUE(rim->Enabled());
  auto* sparkle =
      Boat().Transform().Find("Sparkle")->Object().GetComponent<engine::ParticleEmitter>();
  EXPECT_GT(sparkle->ParticleCount(), 10);
  h.Seconds(0.2);
  // About 0.25 seconds after the purchase, while the swell is still under way; by 0.75 seconds the
  // scale must be back within 0.02 of 1.
  EXPECT_GT(hull->LocalScale().y, 1.05f) << "the hull swells in its bow";
  h.Seconds(0.5);
  EXPECT_FALSE(rim->Enabled());
  EXPECT_NEAR(hull->LocalScale().y, 1, 0.02f);
}

TEST_F(SeaTest, ASaleAtHomeCountsItsTakingsUpOverTheStallAndClinks) {
  HomeIsland* home = MapCtrl::Instance().homeIsland;
  SaleTally* tally = home->GetComponent<SaleTally>();
  ASSERT_TRUE(tally);
  engine::TextMesh* label =
      home->Transform().Find("txtSale")->Object().GetComponent<engine::TextMesh>();
  EXPECT_FALSE(tally->Visible());
  for (int i = 0; i < 4; ++i) Cargo().AddFish(101);
  Player().ClearTrailer();
  // Bringing the boat to the home island is what starts the sale; the fish are already in the
  // cargo by then.
  PlaceBoat({-2, 0, 12});
  h.Frames(10);
  ASSERT_TRUE(tally->Visible());
  // Ten frames in, the shown figure must still trail the total; a second later both must equal the
  // full takings.
  EXPECT_LT(tally->Shown(), tally->Total()) << "the total counts up, it does not jump";
  h.Seconds(1.0);
  const double takings = 4 * RefFish::GetRef(101)->Price;
  EXPECT_NEAR(tally->Total(), takings, 1e-6);
  EXPECT_NEAR(tally->Shown(), takings, 1e-6);
  // The takings are cut to a whole number first, because std::to_string on a double would add six
  // decimals.
  EXPECT_EQ(label->text, "+" + std::to_string(static_cast<int>(takings)));
  EXPECT_GE(Audible(h, "Sale"), 2) << "a clink a fish (the throttle merges some)";
  h.Seconds(2.5);
  EXPECT_FALSE(tally->Visible()) << "gone a moment after the last fish";
  // The next sale starts from nothing.
  Cargo().AddFish(101);
  Player().ClearTrailer();
  // The boat goes away and comes back, so the new fish is sold on a fresh visit.
  PlaceBoat({-2, 0, 40});
  h.Seconds(1);
  PlaceBoat({-2, 0, 12});
  h.Seconds(1.2);
  // One fish's price, not five: the four sold earlier must not carry over into this total.
  EXPECT_NEAR(tally->Total(), RefFish::GetRef(101)->Price, 1e-6);
}

TEST_F(SeaTest, AFenceOpeningSpraysWhereItSinksAndSoundsIt) {
  GradeMgr::Instance().SetCurExp(GradeMgr::Instance().m_maxExp);
  // The rise in grade puts the camera into its fence-opening sequence at once, before any frame
  // has run.
  ASSERT_TRUE(CameraMgr::Instance().InUnlockFence());
  EXPECT_EQ(Audible(h, "FenceOpen"), 0) << "not while the camera is still flying there";
  // Long enough for the camera to arrive and the fence to start opening, which is when the sound
  // is due.
  h.Seconds(1.3);
  EXPECT_EQ(Audible(h, "FenceOpen"), 1);
  engine::Node* fence = MapCtrl::Instance().Transform().Find("Map_1/Fence/Fence_1");
  // When the fence is not found under its path, it is looked up by object name among all the fence
  // views in the scene.
  if (!fence) {
    auto views = h.Scene().FindObjectsOfType<FenceView>(true);
    for (FenceView* v : views)
      if (v->GameObject().Name() == "Fence_1") fence = &v->Transform();
  }
  ASSERT_TRUE(fence);
  int drops = 0;
  // The splash can be made of several emitters, so their particles are added up and the threshold
  // applies to the sum.
  for (auto* e : fence->Find("Splash")->Object().GetComponentsInChildren<engine::ParticleEmitter>())
    drops += e->ParticleCount();
  EXPECT_GT(drops, 40);
}
