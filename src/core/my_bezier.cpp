/*
 * Samples a smooth curve through a list of points. GetTrackPoint has PathControlPointGenerator add
 * one extra point at each end, then calls Interp at evenly spaced t for the inner samples and
 * copies the two end points as given. Input too short to work with is logged and answered with a
 * fallback.
 */
#include "core/my_bezier.h"

#include <cmath>
#include <string>

#include "platform/log/log.h"

using engine::Vec3;

std::vector<Vec3> MyBezier::PathControlPointGenerator(const std::vector<Vec3>& path) {
  std::vector<Vec3> c;
  PathControlPointGenerator(path, c);
  return c;
}

// path and c must be different vectors, because c is resized and filled while path is still being
// read.
void MyBezier::PathControlPointGenerator(const std::vector<Vec3>& path, std::vector<Vec3>& c) {
  const size_t n = path.size();
  if (n < 2) {
    // No direction to mirror; repeating the point keeps every caller's indexing valid.
    engine::Log::Error("MyBezier: a path needs at least 2 points, got " + std::to_string(n));
    c.assign(n + 2, n == 1 ? path[0] : Vec3{});
    return;
  }
  c.resize(n + 2);
  for (size_t i = 0; i < n; ++i) c[i + 1] = path[i];
  // Points at x = 0 and x = 10 get extra points at -10 and 20.
  c[0] = c[1] + (c[1] - c[2]);
  c[n + 1] = c[n] + (c[n] - c[n - 1]);
  if (engine::ApproxEqual(c[1], c[n])) {
    // For a closed path A, B, C, A the extra points become C and B, the neighbours across the
    // seam.
    c[0] = c[n - 1];
    c[n + 1] = c[2];
  }
}

Vec3 MyBezier::Interp(const std::vector<Vec3>& pos, float t) {
  const size_t m = pos.size();
  if (m < 4) {
    engine::Log::Error("MyBezier: a curve needs at least 4 control points, got " +
                       std::to_string(m));
    return m == 0 ? Vec3{} : pos[m >= 2 ? 1 : 0];
  }
  const int sections = static_cast<int>(m) - 3;
  const int last = static_cast<int>(m) - 4;
  // With 5 control points there are 2 sections: t = 0.75 gives scaled = 1.5, so i = 1 and u = 0.5,
  // in the section from pos[2] to pos[3].
  const float scaled = t * static_cast<float>(sections);
  const float section = std::floor(scaled);
  // Below 0 (or NaN) the first section extrapolates, as the last one does above 1.
  int i = 0;
  // The range is tested on floats before the cast, because converting NaN or a float too large for
  // int is undefined.
  if (section >= static_cast<float>(last))
    i = last;
  else if (section > 0.0f)
    i = static_cast<int>(section);
  const float u = scaled - static_cast<float>(i);

  const Vec3& a = pos[i];
  const Vec3& b = pos[i + 1];
  const Vec3& c = pos[i + 2];
  const Vec3& d = pos[i + 3];
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * u3 + (2.0f * a - 5.0f * b + 4.0f * c - d) * u2 +
                 (-a + c) * u + 2.0f * b);
}

std::vector<Vec3> MyBezier::GetTrackPoint(const std::vector<Vec3>& track) {
  std::vector<Vec3> control;
  std::vector<Vec3> result;
  GetTrackPoint(track, control, result);
  return result;
}

void MyBezier::GetTrackPoint(const std::vector<Vec3>& track, std::vector<Vec3>& control,
                             std::vector<Vec3>& result) {
  const size_t n = track.size();
  if (n == 0) {
    engine::Log::Error("MyBezier: a track needs at least 1 point, got 0");
    result.clear();
    return;
  }
  const int k = static_cast<int>(n) * baseCount;
  if (n == 1) {
    result.assign(static_cast<size_t>(k) + 1, track[0]);
    return;
  }
  PathControlPointGenerator(track, control);
  result.resize(static_cast<size_t>(k) + 1);
  for (int i = 1; i < k; ++i)
    result[i] = Interp(control, static_cast<float>(i) / static_cast<float>(k));
  // The ends are copied, so rounding in Interp cannot move them off the supplied points.
  result[0] = track[0];
  result[k] = track[n - 1];
}
