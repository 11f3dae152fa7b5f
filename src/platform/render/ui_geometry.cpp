#include "platform/render/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Radial {
  Vec2 centre;
  float start;  // degrees, 0 along +x, counter-clockwise positive
  float range;  // degrees swept at a fill of 1
};

// Where each origin puts the centre of the sweep, and from which side a clockwise fill starts.
// A counter-clockwise fill starts from the other side of the same interior.
Radial RadialFor(FillMethod method, int origin, bool clockwise) {
  origin = ((origin % 4) + 4) % 4;
  if (method == FillMethod::Radial90) {
    // Corners: bottom-left, top-left, top-right, bottom-right; interiors as [low, low + 90].
    static const Vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const float kLow[4] = {0, -90, 180, 90};
    return {kCorner[origin], clockwise ? kLow[origin] + 90 : kLow[origin], 90};
  }
  if (method == FillMethod::Radial180) {
    // Edge middles: bottom, left, top, right.
    static const Vec2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static const float kLow[4] = {0, -90, 180, 90};
    return {kEdge[origin], clockwise ? kLow[origin] + 180 : kLow[origin], 180};
  }
  // Radial360 from the centre, starting at the bottom, right, top or left.
  static const float kStart[4] = {-90, 0, 90, 180};
  return {{0.5f, 0.5f}, kStart[origin], 360};
}

Vec2 Direction(float degrees) {
  float r = degrees * kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

// Where a ray from a point inside the unit square leaves it.
Vec2 ExitPoint(Vec2 from, Vec2 dir) {
  float t = 1e9f;
  if (dir.x > 1e-7f) t = std::min(t, (1 - from.x) / dir.x);
  if (dir.x < -1e-7f) t = std::min(t, -from.x / dir.x);
  if (dir.y > 1e-7f) t = std::min(t, (1 - from.y) / dir.y);
  if (dir.y < -1e-7f) t = std::min(t, -from.y / dir.y);
  Vec2 p = from + dir * t;
  return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360 : a;
}

std::vector<Vec2> RadialFan(const UiQuad& q) {
  Radial r = RadialFor(q.fillMethod, q.fillOrigin, q.fillClockwise);
  const float sweep = q.fillAmount * r.range;
  const float sign = q.fillClockwise ? -1.0f : 1.0f;
  std::vector<Vec2> fan{r.centre, ExitPoint(r.centre, Direction(r.start))};
  // Corners passed on the way, in the order the sweep meets them.
  std::vector<std::pair<float, Vec2>> corners;
  for (Vec2 c : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    Vec2 d = c - r.centre;
    if (d.SqrLength() < 1e-10f) continue;
    float angle = std::atan2(d.y, d.x) * kRad2Deg;
    float along = Wrap360(sign * (angle - r.start));
    if (along > 1e-3f && along < sweep - 1e-3f) corners.emplace_back(along, c);
  }
  std::sort(corners.begin(), corners.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [along, c] : corners) fan.push_back(c);
  fan.push_back(ExitPoint(r.centre, Direction(r.start + sign * sweep)));
  return fan;
}

}  // namespace

std::vector<Vec2> UiFillFan(const UiQuad& q) {
  if (q.rect.w <= 0 || q.rect.h <= 0) return {};
  float a = q.filled ? std::clamp(q.fillAmount, 0.0f, 1.0f) : 1.0f;
  if (a <= 0) return {};
  if (!q.filled || a >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  switch (q.fillMethod) {
    case FillMethod::Horizontal: {
      // Origin 0 fills from the left edge, 1 from the right.
      float x0 = q.fillOrigin == 1 ? 1 - a : 0, x1 = q.fillOrigin == 1 ? 1 : a;
      return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    }
    case FillMethod::Vertical: {
      float y0 = q.fillOrigin == 1 ? 1 - a : 0, y1 = q.fillOrigin == 1 ? 1 : a;
      return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
    }
    default: {
      UiQuad clamped = q;
      clamped.fillAmount = a;
      return RadialFan(clamped);
    }
  }
}

Vec2 UiQuadPoint(const UiQuad& q, Vec2 f) {
  return {q.rect.x + f.x * q.rect.w, q.rect.y + f.y * q.rect.h};
}

Vec2 UiQuadUv(const UiQuad& q, Vec2 f) {
  float u = q.u0 + (q.u1 - q.u0) * f.x;
  float v = q.v0 + (q.v1 - q.v0) * f.y;
  // Sprites count v up from the bottom of the picture; meshes count it down from the top.
  return {u, 1 - v};
}

}  // namespace engine
