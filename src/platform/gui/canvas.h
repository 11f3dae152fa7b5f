#pragma once
// Canvases: the roots of interface trees. A screen-space canvas covers the window: its node is
// placed at the screen's centre and scaled by the scaler, so every element's world position is
// its screen position in pixels. A world-space canvas is an ordinary object in the 3D world; its
// rectangle lies in the plane of its node (x right, y up) and is hit by rays.
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {

class RectTransform;
class Graphic;
class Scene;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Higher draws later, on top; ties go by creation order.
  int sortingOrder = 0;

  // A canvas under another canvas is part of that one's tree.
  bool IsRootCanvas() const;
  bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
  // Reference units to screen pixels (1 for world-space canvases).
  float ScaleFactor() const;
  RectTransform& GetRectTransform();

  void Awake() override;
  void OnDestroy() override;

  // Active root canvases of one kind in drawing order: sort order, then creation order.
  static std::vector<Canvas*> RootCanvases(const Scene& scene, bool worldSpace);
  // The canvas's active, enabled graphics in drawing order (a parent before its children).
  std::vector<Graphic*> GraphicsInOrder() const;

 private:
  friend class RectTransform;
  // Places a root screen-space canvas over the screen; returns its size in reference units.
  Vec2 ApplyScreen();
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Picks the canvas's scale factor from the window size. The default, Expand, keeps the whole
// reference rectangle on screen at any aspect: a portrait design on a landscape window is fitted
// by its height, on a tall phone by its width, and the spare room goes to the anchors.
class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{750, 1334};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;  // 0 = width, 1 = height (MatchWidthOrHeight only)
  float scaleFactor = 1;         // ConstantPixelSize only
  // ScaleWithScreenSize never goes below this: on a small or squat window the reference
  // rectangle would shrink until its text could not be read; its middle is cut instead, and
  // whatever is anchored to the edges stays at them.
  float minScale = 0;

  float ComputeScale(Vec2 screen) const;
  static float ComputeScale(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);
};

}  // namespace engine
