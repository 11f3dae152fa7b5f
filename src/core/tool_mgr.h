#pragma once
// Random helpers, colour parsing, screen-to-interface conversion and the horizontal geometry the
// boat, the fish and the trailer share. Every random draw goes through engine::Random.
#include <string>

#include "core/singleton.h"
#include "platform/math/vec.h"

class ToolMgr : public Singleton<ToolMgr> {
 public:
  // The interface's design size.
  static inline engine::Vec2 windowScale{750.0f, 1334.0f};
  // The interface height in design units for the current screen.
  static inline float curWindowScaleY = 1334.0f;

  // The app calls this once the window exists (and again if the screen size changes); until then
  // the screen is taken to be the design size.
  static void SetScreenSize(float width, float height);
  static engine::Vec2 ScreenSize() { return screenSize; }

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
  // Interface coordinates with the origin at the screen centre.
  static engine::Vec2 ScreenToUI(engine::Vec2 screenPos);
  // Degrees in (0, 360]: equal directions give 360, opposite ones 180.
  static float SignedAngleBetween(engine::Vec3 a, engine::Vec3 b, engine::Vec3 n);
  // pos1 turned about centerPos by angle degrees: in the horizontal plane (at the centre's
  // height) when yAxis is true, else in the x-y plane.
  static engine::Vec3 GetRotPos(engine::Vec3 pos1, engine::Vec3 centerPos, float angle, bool yAxis);

 private:
  static inline engine::Vec2 screenSize{750.0f, 1334.0f};
};
