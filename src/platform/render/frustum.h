#pragma once
// What a camera can see, for leaving out what it cannot: boxes tested against the six planes of
// a view-projection matrix. Conservative: a box may be kept that a finer test would drop, never
// the other way round.
#include "platform/math/vec.h"

namespace engine {

struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  bool empty = true;

  void Add(Vec3 p);
  // Grown by the same margin on every side (waves, outlines).
  Bounds Grown(float margin) const;
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Extent() const { return (max - min) * 0.5f; }
};

class Frustum {
 public:
  // The planes of a clip space with x, y and z in [-w, w] (OpenGL's).
  explicit Frustum(const Mat4& viewProjection);
  // False only when the box, placed in the world by the matrix, lies wholly outside a plane.
  bool MayShow(const Bounds& local, const Mat4& world) const;

 private:
  // a x + b y + c z + d >= 0 inside.
  float planes_[6][4];
};

}  // namespace engine
