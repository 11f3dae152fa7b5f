/*
 * Plays a short celebration on a list row by driving its scale, background colour and level label
 * from one clock. Play records the look at rest and starts the clock, Update advances it, and
 * Apply computes the whole look for a given time from the recorded values, so no error builds up
 * between frames.
 */
#include "ui/row_flourish.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/graphic.h"
#include "platform/loop/time.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"
#include "ui/util.h"

namespace {

constexpr float kPunch = 0.3f;    // seconds of the punch
constexpr float kRoll = 0.28f;    // of the level rolling in
constexpr float kRollFrom = -26;  // interface units below its place

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void RowFlourish::Bind() {
  bound_ = true;
  bg_ = GetComponent<engine::Image>();
  level_ = Util::GetChildControl<engine::Text>(&GameObject(), "txtLevel");
}

void RowFlourish::Play() {
  // Controls are looked up on first use, so a row without a background or label still punches.
  if (!bound_) Bind();
  // The row at rest, taken afresh each time (a new window size may have moved the label).
  if (!playing_) {
    if (bg_) bgColor_ = bg_->color;
    if (level_) {
      levelColor_ = level_->color;
      levelPos_ = level_->Transform().LocalPosition();
    }
  }
  clock_ = 0;
  playing_ = true;
  // Shows the first frame at once instead of the row at rest until the next Update.
  Apply(0);
}

void RowFlourish::Update() {
  if (!playing_) return;
  // Unscaled time keeps the flourish running while game time is slowed or stopped.
  clock_ += engine::Time::UnscaledDeltaTime();
  if (clock_ >= length) {
    playing_ = false;
    Apply(length);
    // Needed when length is set shorter than kPunch, where Apply(length) would leave the row
    // enlarged.
    Transform().SetLocalScale({1, 1, 1});
    return;
  }
  Apply(clock_);
}

void RowFlourish::Apply(float t) {
  // Half a sine wave: 1.06 times the size at 0.15 s, back to 1 at 0.3 s.
  float punch = t < kPunch ? 0.06f * std::sin(engine::kPi * t / kPunch) : 0.0f;
  Transform().SetLocalScale({1 + punch, 1 + punch, 1});
  if (bg_) bg_->color = Mix(flashColor, bgColor_, std::clamp(t / length, 0.0f, 1.0f));
  if (level_) {
    float u = std::clamp(t / kRoll, 0.0f, 1.0f);
    // Fast at first, then slowing: at 0.14 s u is 0.5 and eased 0.75, so the label is 6.5 units
    // below its place at three quarters of its opacity.
    float eased = 1 - (1 - u) * (1 - u);
    level_->Transform().SetLocalPosition(levelPos_ + engine::Vec3{0, kRollFrom * (1 - eased), 0});
    engine::Color c = levelColor_;
    c.a *= eased;
    level_->color = c;
  }
}
