#pragma once
// A perspective camera looking along its node's +z, with +y up on the screen. Screen points are
// in pixels with the origin at the bottom-left corner; their z is the distance in front of the
// camera along its forward axis (negative behind it). Viewport points are the same in 0..1.
#include "platform/math/ray.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {

class Camera : public Component {
 public:
  // Fields a template may set.
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.18f, 0.61f, 0.79f, 1};
  float depth = 0;  // cameras with a lower depth draw first

  // The first active, enabled camera tagged "MainCamera", else the first named "Main Camera";
  // null when there is none.
  static Camera* Main();

  float Aspect() const;
  int PixelWidth() const;
  int PixelHeight() const;

  // World to camera space, the renderer's convention: the camera looks down -z there.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  // z is the distance in front of the camera: z 0 gives the camera's own position.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  // From the near plane through the screen point, away from the camera.
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ViewportPointToRay(Vec2 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

 private:
  // Direction through a viewport point, scaled so that its forward part is 1.
  Vec3 ViewportDirection(Vec2 viewport) const;
};

void RegisterCameraComponents();

}  // namespace engine
