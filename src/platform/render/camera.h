#pragma once
// The scene's eye: a component on a node, looking along the node's +z. Screen points are pixels
// with the origin at the top left, the same space as pointer events.
#include "platform/math/vec.h"
#include "platform/render/render_list.h"
#include "platform/render/window.h"
#include "platform/scene/component.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Color clearColor{0.11f, 0.44f, 0.66f, 1};
  // Several cameras: the highest depth is the one the world is drawn with.
  int depth = 0;

  // The enabled camera on an active object tagged "MainCamera", else the deepest enabled one.
  static Camera* Main();

  CameraParams Params(Size screen) const;
  // x, y in pixels; z the distance in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world, Size screen) const;
  // From the near plane through the pixel, direction of unit length.
  Ray ScreenPointToRay(Vec2 pixel, Size screen) const;
};

// The scene's sun. Its node's forward is the direction the light travels.
class Light : public Component {
 public:
  Color color{1.0f, 0.97f, 0.9f, 1};
  float intensity = 1;
  Color ambient{0.52f, 0.58f, 0.68f, 1};
  Color fogColor{0.62f, 0.84f, 0.95f, 1};
  float fogStart = 60;
  float fogEnd = 160;

  static Light* Main();
  LightParams Params() const;
};

}  // namespace engine
