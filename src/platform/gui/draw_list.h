#pragma once
// What the interface asks the renderer to draw in one frame: for each visible canvas, back to
// front, its quads and text runs in drawing order. Plain values only, so a renderer (or a test)
// reads it without knowing the scene.
#include <string>
#include <vector>

#include "platform/gui/graphic.h"
#include "platform/math/vec.h"

namespace engine {

class Scene;
class IFontService;

struct UiQuad {
  Rect rect;    // screen pixels (screen space) or the canvas's plane units (world space)
  Color color;  // alpha includes the group alpha
  std::string atlas, sprite;  // empty sprite: a plain colour; for raw images, atlas is empty
  std::string texture;        // raw images
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
};

struct UiTextRun {
  Vec2 origin;  // left end of the baseline, in the same units as quads
  float size;   // pixel size of the font
  Color color;
  std::string text;
};

struct UiDrawItem {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  UiQuad quad;
  UiTextRun text;
};

struct UiDrawCanvas {
  std::string name;
  int sortingOrder = 0;
  bool worldSpace = false;
  Mat4 canvasToWorld;  // world-space canvases: from the plane's units to the world
  std::vector<UiDrawItem> items;
};

struct UiDrawList {
  Vec2 screenSize;
  std::vector<UiDrawCanvas> canvases;
  int QuadCount() const;
  int TextCount() const;
};

// World-space canvases first (the 3D pass), then the screen-space ones back to front.
UiDrawList BuildUiDrawList(Scene& scene, IFontService& fonts, Vec2 screenSize);

// Lays a label out into runs: lines split at '\n', colour runs from rich text, aligned in the
// label's rectangle. Coordinates are the label's local units relative to its pivot.
std::vector<UiTextRun> LayoutText(const Text& label, Rect localRect, IFontService& fonts);

}  // namespace engine
