/*
 * Picks the camera and light in use from the scene and turns their fields and node pose into
 * renderer parameters. Both screen conversions build on Params(), so points and rays agree with
 * the view drawn for the same screen size. The Main() lookups search the current scene on every
 * call and return null without an engine.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

namespace engine {

namespace {
float Aspect(Size s) {
  return s.height > 0 ? static_cast<float>(s.width) / s.height : 1.0f;
}
}  // namespace

Camera* Camera::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : Engine::Current().GetScene().FindObjectsOfType<Camera>()) {
    if (!c->IsActiveAndEnabled()) continue;
    // The tag wins at once, whatever the depth. Among untagged cameras the strict comparison below
    // keeps the first one found at equal depth.
    if (c->GameObject().CompareTag("MainCamera")) return c;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

CameraParams Camera::Params(Size screen) const {
  const Node& n = Transform();
  // The clip planes are kept apart so that the projection stays usable: nearClip 0.3 with farClip
  // 0.1 gives a far plane at 0.31.
  CameraParams p =
      CameraParams::FromPose(n.Position(), n.Rotation(), fieldOfView, Aspect(screen),
                             std::max(nearClip, 1e-3f), std::max(farClip, nearClip + 1e-2f));
  p.clearColor = clearColor;
  return p;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Size screen) const {
  CameraParams p = Params(screen);
  Vec3 s =
      p.WorldToScreen(world, static_cast<float>(screen.width), static_cast<float>(screen.height));
  // Distance along the view direction, not the straight-line distance to the point.
  float ahead = Dot(world - Transform().Position(), Transform().Forward());
  // Behind the eye there is no pixel; z < 0 tells the caller so.
  if (ahead <= 0) return {0, 0, ahead};
  return {s.x, s.y, ahead};
}

Ray Camera::ScreenPointToRay(Vec2 pixel, Size screen) const {
  CameraParams p = Params(screen);
  Mat4 inv = (p.projection * p.view).Inverse();
  float w = screen.width > 0 ? static_cast<float>(screen.width) : 1.0f;
  float h = screen.height > 0 ? static_cast<float>(screen.height) : 1.0f;
  // Maps pixels to -1..1 and flips y, since pixel y runs downwards: on an 800 x 600 screen, (0, 0)
  // becomes (-1, 1) and (400, 300) becomes (0, 0).
  float nx = pixel.x / w * 2 - 1, ny = 1 - pixel.y / h * 2;
  // Depths -1 and 1 are the near and far planes; taking both back to world space gives two points
  // on the pixel's ray.
  Vec3 nearPoint = inv.MultiplyPoint({nx, ny, -1});
  Vec3 farPoint = inv.MultiplyPoint({nx, ny, 1});
  return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Light* Light::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  for (Light* l : Engine::Current().GetScene().FindObjectsOfType<Light>())
    if (l->IsActiveAndEnabled()) return l;
  return nullptr;
}

LightParams Light::Params() const {
  LightParams p;
  p.sunDirection = Transform().Forward();
  p.sunColor = {color.r * intensity, color.g * intensity, color.b * intensity, 1};
  p.ambient = ambient;
  p.fogColor = fogColor;
  p.fogStart = fogStart;
  p.fogEnd = fogEnd;
  return p;
}

}  // namespace engine
