#pragma once
// Critically damped smoothing towards a moving target (the spring-damper approximation from
// Game Programming Gems 4, 1.10): the caller keeps the velocity between calls. Angles take the
// shorter way round. A smoothing time below 1e-4 s is held there so a zero never divides.
#include <limits>

#include "platform/math/vec.h"

namespace engine {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = kNoSpeedLimit);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = kNoSpeedLimit);
// Degrees; the result stays close to `current` (it is not wrapped into [0, 360)).
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed = kNoSpeedLimit);

// The shortest signed turn in degrees from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
// `t` wrapped into [0, length).
float Repeat(float t, float length);

}  // namespace engine
