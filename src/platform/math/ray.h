#pragma once
// A half-line in world space, as cameras hand out for picking and physics casts take.
#include "platform/math/vec.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
