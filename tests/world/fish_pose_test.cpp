// The fish's carriage: the head leads into a flight, the tail beats faster then, and a catch
// flashes.
#include "world/fish_pose.h"
#include "platform/animation/animator.h"
#include "platform/math/smooth_damp.h"
#include "platform/render/effects.h"
#include "world/sea_fixture.h"

namespace {

// Gives null when the model has no "model/body" node, so each test asserts on the result before
// using it.
engine::Animator* SwimOf(FishProxy& fish) {
  engine::Node* body = fish.Transform().Find("model/body");
  return body ? body->Object().GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

TEST_F(SeaTest, AFleeingFishLeadsWithItsHeadAndSettlesWhenItSwimsOn) {
  FishAreaProxy& area = Area(101);
  FishProxy* fish = area.fishList[0];
  FishPose* pose = fish->GetComponent<FishPose>();
  ASSERT_TRUE(pose);
  engine::Animator* swim = SwimOf(*fish);
  ASSERT_TRUE(swim);
  // Outside its area and facing away from it: it turns back, a half turn to make.
  engine::Vec3 c = area.Transform().Position();
  // Three units beyond the radius on the +x side, the way back is heading 270. From 60 the shorter
  // turn is -150, long enough to be unfinished after six frames.
  PlaceFish(fish, c + engine::Vec3{area.radius + 3, 0, 0});
  fish->curAngle = 60;
  fish->Transform().SetEulerAngles({0, 60, 0});
  fish->state = FishState::SwimSlow;
  fish->curTime = 0;
  // A state time of 100 keeps the timer from ending SwimSlow, so the change to Avoid can come only
  // from the boundary.
  fish->changeStateTime = 100;
  h.Frames(6);
  ASSERT_EQ(fish->state, FishState::Avoid);
  const float turn = engine::DeltaAngle(fish->curAngle, fish->targetAngle);
  ASSERT_GT(std::fabs(turn), 20) << "the test wants a turn still to make";
  // The product is positive only when both have the same sign, so a lean of zero fails too.
  EXPECT_GT(pose->Lean() * turn, 0) << "the head leans the way the fish turns";
  EXPECT_LE(std::fabs(pose->Lean()), pose->maxLead + 1e-3f);
  // Euler angles may read back as 350 for a lean of -10, so the two are compared with DeltaAngle
  // instead of a plain subtraction.
  EXPECT_NEAR(
      engine::DeltaAngle(fish->Transform().Find("model")->LocalEulerAngles().y, pose->Lean()), 0,
      0.1);
  EXPECT_TRUE(swim->GetBool("Flee"));

  fish->state = FishState::Idle;
  fish->changeStateTime = 100;
  h.Frames(60);
  EXPECT_NEAR(pose->Lean(), 0, 0.5f);
  EXPECT_FALSE(swim->GetBool("Flee"));
}

TEST_F(SeaTest, ACaughtFishFlashesOnceWithSparkles) {
  FishProxy* fish = Area(101).fishList[0];
  engine::Node* shine = fish->Transform().Find("Shine");
  ASSERT_TRUE(shine);
  auto* sparkles = shine->Object().GetComponent<engine::ParticleEmitter>();
  ASSERT_TRUE(sparkles);
  h.Frames(2);
  EXPECT_EQ(sparkles->ParticleCount(), 0) << "a swimming fish does not sparkle";
  // The drain is far above the fish's hit points, so this single call completes the catch.
  fish->InCatch(1e6f, {}, true);
  ASSERT_EQ(fish->state, FishState::BeCatched);
  h.Frames(2);
  EXPECT_GT(sparkles->ParticleCount(), 8);
  h.Frames(60);
  EXPECT_EQ(sparkles->ParticleCount(), 0) << "the flash is over within a second";
}
