/*
 * Carries one property of a window from its present value to a target over time. A factory records
 * the object, start, end and duration; each Tick adds time and has Apply write the eased value.
 * The node or group is held as a bare pointer, so it has to outlive the ticking.
 */
#include "ui/window_tween.h"

#include <algorithm>

#include "platform/gui/canvas_group.h"
#include "platform/scene/node.h"

WindowTween WindowTween::LocalMove(engine::Node& node, engine::Vec3 to, float duration) {
  WindowTween t;
  t.kind_ = Kind::LocalPosition;
  t.node_ = &node;
  // The start is read now and not at the first Tick, so the node must already stand at its
  // starting place.
  t.from_ = node.LocalPosition();
  t.to_ = to;
  t.duration_ = duration;
  return t;
}

WindowTween WindowTween::ScaleTo(engine::Node& node, float to, float duration) {
  WindowTween t;
  t.kind_ = Kind::Scale;
  t.node_ = &node;
  t.from_ = node.LocalScale();
  t.to_ = {to, to, to};
  t.duration_ = duration;
  return t;
}

WindowTween WindowTween::FadeTo(engine::CanvasGroup& group, float to, float duration) {
  WindowTween t;
  t.kind_ = Kind::Alpha;
  t.group_ = &group;
  // Alpha travels in the x of a vector, so one Lerp serves all three kinds.
  t.from_ = {group.alpha, 0, 0};
  t.to_ = {to, 0, 0};
  t.duration_ = duration;
  return t;
}

void WindowTween::Apply(float t) {
  // Fast at first, then slowing: at half time t is 0.5 and 1 - 0.25 gives 0.75 of the way.
  float eased = 1 - (1 - t) * (1 - t);
  engine::Vec3 v = engine::Lerp(from_, to_, eased);
  switch (kind_) {
    case Kind::LocalPosition:
      node_->SetLocalPosition(v);
      break;
    case Kind::Scale:
      node_->SetLocalScale(v);
      break;
    case Kind::Alpha:
      group_->alpha = v.x;
      break;
  }
}

bool WindowTween::Tick(float dt) {
  if (finished_) return false;
  // A negative dt counts as zero, so time does not run backwards.
  elapsed_ += std::max(dt, 0.0f);
  // A duration of zero or less ends the tween on its first Tick and avoids the division.
  float t = duration_ <= 0 ? 1 : std::min(elapsed_ / duration_, 1.0f);
  Apply(t);
  if (t < 1) return true;
  finished_ = true;
  if (onComplete_) {
    // The callback runs from a local with finished_ already set, so it may replace or destroy this
    // tween while it runs.
    auto fn = std::move(onComplete_);
    fn();
  }
  return false;
}
