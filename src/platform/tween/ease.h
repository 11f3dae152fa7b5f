#pragma once
// Easing curves for tweens and animation clips. Each maps progress 0..1 to an eased 0..1 (the
// back and elastic curves overshoot in between); both ends are exact.
#include <string>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// What a tween uses when its maker names no curve.
constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);
// "OutQuad", "InOutSine", ...; false for an unknown name.
bool ParseEase(std::string_view name, Ease& out);
std::string EaseName(Ease ease);

}  // namespace engine
