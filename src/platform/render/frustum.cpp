/*
 * Decides whether a box can be left out of drawing. Add gathers points into a local box, Grown
 * widens it, and MayShow carries it into the world and compares it with the planes that the
 * constructor took from the view-projection matrix. An empty box is never shown.
 */
#include "platform/render/frustum.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Bounds::Add(Vec3 p) {
  // Without the flag the first point would be merged with the origin that min and max start from.
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

Bounds Bounds::Grown(float margin) const {
  if (empty) return *this;
  Bounds b = *this;
  b.min = min - Vec3{margin, margin, margin};
  b.max = max + Vec3{margin, margin, margin};
  return b;
}

// Clip x >= -w is the same as (row 3 + row 0) * p >= 0, and x <= w uses the difference. The planes
// are not normalised; MayShow needs only the sign of its sum.
Frustum::Frustum(const Mat4& vp) {
  for (int i = 0; i < 3; ++i)
    for (int side = 0; side < 2; ++side) {
      float sign = side == 0 ? 1.0f : -1.0f;
      float* plane = planes_[i * 2 + side];
      for (int c = 0; c < 4; ++c) plane[c] = vp.At(3, c) + sign * vp.At(i, c);
    }
}

bool Frustum::MayShow(const Bounds& local, const Mat4& w) const {
  if (local.empty) return false;
  const Vec3 c = local.Center(), e = local.Extent();
  // The box in the world: its centre moved, its half extents the absolute rows of the matrix.
  Vec3 wc{w.At(0, 0) * c.x + w.At(0, 1) * c.y + w.At(0, 2) * c.z + w.At(0, 3),
          w.At(1, 0) * c.x + w.At(1, 1) * c.y + w.At(1, 2) * c.z + w.At(1, 3),
          w.At(2, 0) * c.x + w.At(2, 1) * c.y + w.At(2, 2) * c.z + w.At(2, 3)};
  Vec3 we{std::fabs(w.At(0, 0)) * e.x + std::fabs(w.At(0, 1)) * e.y + std::fabs(w.At(0, 2)) * e.z,
          std::fabs(w.At(1, 0)) * e.x + std::fabs(w.At(1, 1)) * e.y + std::fabs(w.At(1, 2)) * e.z,
          std::fabs(w.At(2, 0)) * e.x + std::fabs(w.At(2, 1)) * e.y + std::fabs(w.At(2, 2)) * e.z};
  for (const auto& p : planes_) {
    float distance = p[0] * wc.x + p[1] * wc.y + p[2] * wc.z + p[3];
    // The farthest the box extends along the plane's normal. A centre at -3 with a reach of 2
    // leaves even the nearest corner at -1, so the box is outside.
    float reach = std::fabs(p[0]) * we.x + std::fabs(p[1]) * we.y + std::fabs(p[2]) * we.z;
    if (distance + reach < 0) return false;
  }
  return true;
}

}  // namespace engine
