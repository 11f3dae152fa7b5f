#pragma once
// Random helpers, colour parsing, screen-to-interface conversion and the horizontal geometry the
// boat, the fish and the trailer share. Every random draw goes through engine::Random.
#include <string>

#include "core/singleton.h"
#include "platform/math/vec.h"

namespace engine {
class Node;
}

class ToolMgr : public Singleton<ToolMgr> {
 public:
  // Uniform in [min, max); min when max <= min.
  int Range(int min, int max);
  // Uniform in [min, max].
  int RangeWithMax(int min, int max);
  static bool RangeTrueOrFalse();
  // a for t <= 0, b for t >= 1, otherwise a + (b - a) * t truncated towards zero.
  static int Lerp(int a, int b, float t);
  // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; (0, 0, 0, 0) with a logged error
  // for anything else.
  engine::Color HexToColor(const std::string& hex);
  // Distance and angle drawn uniformly, so points crowd towards the centre.
  static engine::Vec2 GetCirclePoint(float m_Radius);
  // A screen point (pixels, origin bottom-left) in the local units of an element of a
  // screen-space canvas. The canvas maps its units to pixels by its own scale, which follows the
  // window's size and shape, so the point is read through the element's transform as it is now
  // rather than from a fixed design width.
  static engine::Vec2 ScreenToUI(engine::Vec2 screenPos, const engine::Node& space);
  // Degrees in (0, 360]: equal directions give 360, opposite ones 180.
  static float SignedAngleBetween(engine::Vec3 a, engine::Vec3 b, engine::Vec3 n);
  // pos1 turned about centerPos by angle degrees: in the horizontal plane (at the centre's
  // height) when yAxis is true, else in the x-y plane.
  static engine::Vec3 GetRotPos(engine::Vec3 pos1, engine::Vec3 centerPos, float angle, bool yAxis);
};
