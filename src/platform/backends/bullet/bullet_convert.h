/*
 * Overloads that copy component by component between the two libraries, with no change of axes or
 * units; both quaternion types are filled with w last.
 */
#pragma once
// The one place where engine vectors and rotations meet Bullet's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math/vec.h"

namespace engine::bullet {

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
// Normalises the rotation first, which the plain quaternion overload does not.
inline btTransform ToBt(Vec3 position, Quat rotation) {
  return btTransform(ToBt(rotation.Normalized()), ToBt(position));
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace engine::bullet
