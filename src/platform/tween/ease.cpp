/*
 * Turns linear progress into eased progress through a table that pairs each Ease value with its
 * name and curve function. Evaluate and EaseName index the table through Find, while ParseEase
 * searches it by name. A compile-time check ties table positions to enum values, so a new curve
 * has to go at the same place in both.
 */
#include "platform/tween/ease.h"

#include <tweeny/tweeny.h>
#include <cstdint>

#include <algorithm>
#include <array>

namespace engine {
namespace {

using E = tweeny::easing;

struct Entry {
  Ease ease;
  const char* name;
  float (*curve)(float);
};

// Fixes the range at 0 to 1, so the result is the eased fraction itself, and gives the curves one
// plain function pointer type for the table.
template <class Curve>
float Run(float t) {
  return Curve::run(t, 0.0f, 1.0f);
}

constexpr std::array kCurves = {
    Entry{Ease::Linear, "Linear", &Run<E::linearEasing>},
    Entry{Ease::InQuad, "InQuad", &Run<E::quadraticInEasing>},
    Entry{Ease::OutQuad, "OutQuad", &Run<E::quadraticOutEasing>},
    Entry{Ease::InOutQuad, "InOutQuad", &Run<E::quadraticInOutEasing>},
    Entry{Ease::InCubic, "InCubic", &Run<E::cubicInEasing>},
    Entry{Ease::OutCubic, "OutCubic", &Run<E::cubicOutEasing>},
    Entry{Ease::InOutCubic, "InOutCubic", &Run<E::cubicInOutEasing>},
    Entry{Ease::InQuart, "InQuart", &Run<E::quarticInEasing>},
    Entry{Ease::OutQuart, "OutQuart", &Run<E::quarticOutEasing>},
    Entry{Ease::InOutQuart, "InOutQuart", &Run<E::quarticInOutEasing>},
    Entry{Ease::InQuint, "InQuint", &Run<E::quinticInEasing>},
    Entry{Ease::OutQuint, "OutQuint", &Run<E::quinticOutEasing>},
    Entry{Ease::InOutQuint, "InOutQuint", &Run<E::quinticInOutEasing>},
    Entry{Ease::InSine, "InSine", &Run<E::sinusoidalInEasing>},
    Entry{Ease::OutSine, "OutSine", &Run<E::sinusoidalOutEasing>},
    Entry{Ease::InOutSine, "InOutSine", &Run<E::sinusoidalInOutEasing>},
    Entry{Ease::InExpo, "InExpo", &Run<E::exponentialInEasing>},
    Entry{Ease::OutExpo, "OutExpo", &Run<E::exponentialOutEasing>},
    Entry{Ease::InOutExpo, "InOutExpo", &Run<E::exponentialInOutEasing>},
    Entry{Ease::InCirc, "InCirc", &Run<E::circularInEasing>},
    Entry{Ease::OutCirc, "OutCirc", &Run<E::circularOutEasing>},
    Entry{Ease::InOutCirc, "InOutCirc", &Run<E::circularInOutEasing>},
    Entry{Ease::InBack, "InBack", &Run<E::backInEasing>},
    Entry{Ease::OutBack, "OutBack", &Run<E::backOutEasing>},
    Entry{Ease::InOutBack, "InOutBack", &Run<E::backInOutEasing>},
    Entry{Ease::InElastic, "InElastic", &Run<E::elasticInEasing>},
    Entry{Ease::OutElastic, "OutElastic", &Run<E::elasticOutEasing>},
    Entry{Ease::InOutElastic, "InOutElastic", &Run<E::elasticInOutEasing>},
    Entry{Ease::InBounce, "InBounce", &Run<E::bounceInEasing>},
    Entry{Ease::OutBounce, "OutBounce", &Run<E::bounceOutEasing>},
    Entry{Ease::InOutBounce, "InOutBounce", &Run<E::bounceInOutEasing>},
};

// The loop catches a misplaced entry: with InQuad and OutQuad swapped, index 1 would hold value 2.
// The size test catches entries missing at the tail: InOutBounce is 30, so 31 are needed.
constexpr bool InEnumOrder() {
  for (size_t i = 0; i < kCurves.size(); ++i)
    if (static_cast<size_t>(kCurves[i].ease) != i) return false;
  return kCurves.size() == static_cast<size_t>(Ease::InOutBounce) + 1;
}
static_assert(InEnumOrder(), "the curve table is indexed by Ease");

// A value outside the enum falls back to the default curve's entry instead of reading past the
// table.
const Entry& Find(Ease ease) {
  auto index = static_cast<size_t>(ease);
  return index < kCurves.size() ? kCurves[index] : kCurves[static_cast<size_t>(kDefaultEase)];
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Several curves miss their ends by a hair (the exponential ones by 2^-10); a finished tween
  // must sit exactly on its target.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Find(ease).curve(t);
}

// The match is exact and case-sensitive, and out keeps its old value when it fails.
bool ParseEase(std::string_view name, Ease& out) {
  auto it =
      std::find_if(kCurves.begin(), kCurves.end(), [&](const Entry& e) { return name == e.name; });
  if (it == kCurves.end()) return false;
  out = it->ease;
  return true;
}

std::string EaseName(Ease ease) {
  return Find(ease).name;
}

}  // namespace engine
