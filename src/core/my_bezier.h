#pragma once
// Smooth curves through points (a uniform Catmull-Rom spline), sampled for flights.
#include <vector>

#include "platform/math/vec.h"

class MyBezier {
 public:
  // Samples per supplied point.
  static inline int baseCount = 3;

  // n * baseCount + 1 points from the first supplied point to the last; 10 for three points.
  static std::vector<engine::Vec3> GetTrackPoint(const std::vector<engine::Vec3>& track);
  // The same into the caller's buffers (`control` is scratch), for curves sampled every frame.
  static void GetTrackPoint(const std::vector<engine::Vec3>& track,
                            std::vector<engine::Vec3>& control, std::vector<engine::Vec3>& out);
  // The supplied points with a mirrored end point before and after; a closed path (first point
  // equal to the last) wraps around instead, so the curve closes smoothly.
  static std::vector<engine::Vec3> PathControlPointGenerator(const std::vector<engine::Vec3>& path);
  static void PathControlPointGenerator(const std::vector<engine::Vec3>& path,
                                        std::vector<engine::Vec3>& out);
  // From pos[1] at t = 0 to pos[m - 2] at t = 1; beyond [0, 1] it extrapolates along the end
  // sections.
  static engine::Vec3 Interp(const std::vector<engine::Vec3>& pos, float t);
};
