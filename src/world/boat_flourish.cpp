/*
 * Plays the boat's upgrade and grade effects and ends the timed ones by countdown. Awake finds the
 * child effects and registers for messages; a message leads to Upgraded or GradeRose, which start
 * the effects and set a timer that Update runs down. Both also bind on demand, so they may be
 * called before Awake. A child that is not found leaves a null pointer, and its effect is skipped.
 */
#include "world/boat_flourish.h"

#include "platform/animation/animator.h"
#include "platform/loop/time.h"
#include "platform/render/effects.h"
#include "platform/render/world_text.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

namespace {
// Both registering and unregistering loop over this list, so a type added here is covered in both.
constexpr SendType kUpgradeMsgs[] = {SendType::BoatUpgrade, SendType::ExtraUpgrade};
}  // namespace

void BoatFlourish::Bind() {
  // Set whatever the search finds, so a boat that lacks some of the children is not searched
  // again.
  bound_ = true;
  if (engine::Node* n = Transform().Find("Boat_idle")) {
    anim_ = n->Object().GetComponent<engine::Animator>();
    rim_ = n->Object().GetComponent<engine::Outlinable>();
  }
  // Keeps the rim off until the first upgrade, whatever state the template gave it.
  if (rim_) rim_->SetEnabled(false);
  if (engine::Node* n = Transform().Find("Sparkle"))
    sparkle_ = n->Object().GetComponent<engine::ParticleEmitter>();
  // The fountain waits inactive (so it does not burst when the boat is placed).
  if (engine::Node* n = Transform().Find("LevelUp")) {
    fountain_ = &n->Object();
    fountain_->GetComponentsInChildren<engine::ParticleEmitter>(fountainSparks_, true);
    fountain_->SetActive(false);
  }
}

void BoatFlourish::Awake() {
  if (!bound_) Bind();
  // listening_ pairs the two sides: a second Awake registers nothing more, and OnDestroy
  // unregisters only what was registered.
  if (listening_) return;
  listening_ = true;
  for (SendType t : kUpgradeMsgs)
    Send::RegisterMsg(t, BroadcastCallBack::Of(this, &BoatFlourish::OnUpgrade));
  Send::RegisterMsg(SendType::GradeChange, BroadcastCallBack::Of(this, &BoatFlourish::OnGrade));
}

void BoatFlourish::OnDestroy() {
  if (!listening_) return;
  listening_ = false;
  // The callbacks are built from the same object and methods as in Awake, so they match the
  // registered ones.
  for (SendType t : kUpgradeMsgs)
    Send::UnregisterMsg(t, BroadcastCallBack::Of(this, &BoatFlourish::OnUpgrade));
  Send::UnregisterMsg(SendType::GradeChange, BroadcastCallBack::Of(this, &BoatFlourish::OnGrade));
}

void BoatFlourish::OnGrade(const SendArgs& args) {
  // Only a positive first argument sets off the fountain; zero or a negative one shows nothing.
  if (ArgAt(args, 0).AsInt() > 0) GradeRose();
}

void BoatFlourish::Upgraded() {
  // A boat waiting in the pool is not on the sea: it has nothing to show.
  if (!GameObject().ActiveInHierarchy()) return;
  if (!bound_) Bind();
  if (anim_) anim_->SetTrigger("Upgrade");
  if (sparkle_) sparkle_->Play();
  if (rim_) rim_->SetEnabled(true);
  // An upgrade during a flash restarts the full time and does not add to what is left.
  flashLeft_ = flashTime;
}

void BoatFlourish::GradeRose() {
  if (!GameObject().ActiveInHierarchy()) return;
  if (!bound_) Bind();
  if (!fountain_) return;
  // Needed each time, since Bind and the end of the last countdown both leave the fountain
  // inactive.
  fountain_->SetActive(true);
  for (engine::ParticleEmitter* e : fountainSparks_) e->Play();
  fountainLeft_ = fountainTime;
}

void BoatFlourish::Update() {
  // Unscaled time lets the effects end on schedule even when the game's time is slowed or stopped.
  const float dt = engine::Time::UnscaledDeltaTime();
  // The first test makes the switch-off happen once, on the frame that reaches zero: 0.35 with a
  // dt of 0.1 ends on the fourth frame. After that nothing more is subtracted.
  if (flashLeft_ > 0 && (flashLeft_ -= dt) <= 0 && rim_) rim_->SetEnabled(false);
  if (fountainLeft_ > 0 && (fountainLeft_ -= dt) <= 0 && fountain_) fountain_->SetActive(false);
}
