/*
 * Moves a value towards a target with a damped spring and offers the angle wrapping this needs.
 * Both SmoothDamp forms take their coefficients from Spring and update the caller's velocity,
 * which must be passed back on the next call. SmoothDampAngle first picks the nearest equivalent
 * target, then uses the scalar form.
 */
#include "platform/math/smooth_damp.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct SpringStep {
  float omega;
  float decay;  // a cheap, stable approximation of exp(-omega * dt)
};

// smoothTime must be above zero; callers clamp it first. For 0.5 s and a dt of 0.25, omega is 4, x
// is 1 and decay is 1 / 2.715, about 0.368, close to exp(-1).
SpringStep Spring(float smoothTime, float dt) {
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
  smoothTime = std::max(1e-4f, smoothTime);
  auto [omega, decay] = Spring(smoothTime, dt);
  float change = current - target;
  float originalTarget = target;
  // Limiting the distance limits the speed; an infinite maxSpeed leaves the change as it is.
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot a target that was ahead.
  if ((originalTarget - current > 0.0f) == (out > originalTarget)) {
    out = originalTarget;
    velocity = 0.0f;
  }
  return out;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
  smoothTime = std::max(1e-4f, smoothTime);
  auto [omega, decay] = Spring(smoothTime, dt);
  Vec3 change = current - target;
  Vec3 originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  float sqr = change.SqrLength();
  // Scales the whole vector, so the limit shortens the step without turning it.
  if (sqr > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqr));
  target = current - change;
  Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  Vec3 out = target + (change + temp) * decay;
  // A positive dot product means the result has passed the target along the direction of travel.
  if (Dot(originalTarget - current, out - originalTarget) > 0.0f) {
    out = originalTarget;
    velocity = Vec3{};
  }
  return out;
}

float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // Floor keeps negatives in range: -30 over 360 gives -30 + 360 = 330. The clamp catches rounding
  // at the ends.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed) {
  // From 350 to 10 the target becomes 370, so the value climbs through 360 instead of running
  // back.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, dt, maxSpeed);
}

}  // namespace engine
