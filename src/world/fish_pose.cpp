#include "world/fish_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/loop/time.h"
#include "platform/math/smooth_damp.h"
#include "platform/render/effects.h"
#include "platform/render/world_text.h"
#include "platform/scene/scene_object.h"
#include "world/fish_proxy.h"

void FishPose::Bind() {
  bound_ = true;
  fish_ = GetComponent<FishProxy>();
  model_ = Transform().Find("model");
  if (model_ && model_->ChildCount() > 0)
    anim_ = model_->GetChild(0)->Object().GetComponent<engine::Animator>();
  rim_ = GetComponent<engine::Outlinable>();
  if (rim_) rimWidth_ = rim_->width;
  if (engine::Node* n = Transform().Find("Shine")) {
    shine_ = n->Object().GetComponent<engine::ParticleEmitter>();
    shineNode_ = n;
    shineAt_ = n->LocalPosition();
  }
}

void FishPose::LiftToSurface() {
  // The fish grows in from nothing and flies up to the crate when caught: the lift is in world
  // units, so it is divided by the fish's own scale, and it shrinks to nothing as the fish rises.
  const float scale = Transform().LocalScale().y;
  const float below = lowestBelly - Transform().Position().y;
  const float lift = scale > 1e-4f && below > 0 ? below / scale : 0.0f;
  const engine::Vec3 at = model_->LocalPosition();
  if (at.y != lift) model_->SetLocalPosition({at.x, lift, at.z});
  // Unchanged values are not set again: every change moves the transform epoch.
  const engine::Vec3 shine = shineAt_ + engine::Vec3{0, lift, 0};
  if (shineNode_ && shineNode_->LocalPosition() != shine) shineNode_->SetLocalPosition(shine);
}

void FishPose::Start() {
  Bind();
}

void FishPose::Update() {
  if (!bound_) Bind();
  if (!fish_ || !model_) return;
  LiftToSurface();
  const float dt = engine::Time::DeltaTime();
  clock_ += dt;
  const bool caught = fish_->state == FishState::BeCatched;
  if (caught && !wasCaught_ && shine_) shine_->Play();
  wasCaught_ = caught;

  const bool fleeing = fish_->state == FishState::Avoid || fish_->state == FishState::Escape;
  if (anim_ && anim_->GetBool("Flee") != fleeing) anim_->SetBool("Flee", fleeing);
  // The head swings towards where the fish is turning to, ahead of its body.
  float goal = 0;
  if (fleeing && !caught)
    goal = std::clamp(engine::DeltaAngle(fish_->curAngle, fish_->targetAngle) * 0.6f, -maxLead,
                      maxLead);
  lean_ = engine::SmoothDamp(lean_, goal, leanVelocity_, leadTime, dt);
  if (model_->Object().ActiveSelf()) model_->SetLocalEulerAngles({0, lean_, 0});

  // While held the rim breathes, so a drained fish glints on the water.
  if (rim_ && rim_->Enabled()) rim_->width = rimWidth_ * (1.0f + 0.5f * std::sin(clock_ * 11.0f));
}
