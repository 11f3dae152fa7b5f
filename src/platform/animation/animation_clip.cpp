/*
 * Evaluates animation tracks at a clip time. LocalTime turns the time spent in a state into a time
 * within the clip, and Sample turns that into an offset, Euler angles or a scale factor.
 */
#include "platform/animation/animation_clip.h"

#include <cmath>

namespace engine {

Vec3 AnimationTrack::Sample(float time, float clipLength) const {
  if (shape == TrackShape::Keys) {
    // Without keys the track yields the neutral value, which for a scale is one, not zero.
    if (keys.empty()) return property == TrackProperty::Scale ? Vec3::One() : Vec3{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
      const Keyframe& b = keys[i];
      if (time > b.time) continue;
      const Keyframe& a = keys[i - 1];
      float span = b.time - a.time;
      float f = span > 0 ? (time - a.time) / span : 1.0f;
      return Lerp(a.value, b.value, Evaluate(ease, f));
    }
    return keys.back().value;
  }
  // In a 2 second clip, time 0.5 gives u = 0.25, where a one-cycle Bob reaches its full amount.
  float u = clipLength > 0 ? time / clipLength : 1.0f;
  float k = 0;
  switch (shape) {
    case TrackShape::Bob:
      k = std::sin(2 * kPi * cycles * u);
      break;
    case TrackShape::Spin:
      k = cycles * u;
      break;
    case TrackShape::Punch:
      k = std::sin(kPi * u);
      break;
    case TrackShape::Sink:
    case TrackShape::Open:
      k = Evaluate(ease, u);
      break;
    case TrackShape::Keys:
      break;
  }
  Vec3 change = amount * k;
  return property == TrackProperty::Scale ? Vec3::One() + change : change;
}

float AnimationClip::LocalTime(double stateTime) const {
  if (length <= 0) return 0;
  if (!loop) return stateTime < length ? static_cast<float>(stateTime) : length;
  // Wrapped in double before narrowing, so long loops keep their precision: 5 seconds in a 2
  // second clip gives 1.
  return static_cast<float>(std::fmod(stateTime, static_cast<double>(length)));
}

}  // namespace engine
