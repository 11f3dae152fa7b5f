/*
 * Finds the scene's main camera and converts points between world space, viewport space (0 to 1
 * across the screen) and screen pixels. Viewport space is the hub: screen conversions only scale x
 * and y by the current screen size, while the perspective math sits in WorldToViewportPoint and
 * its inverse, ViewportDirection. In these points z is the depth along the camera's forward axis
 * in world units, and scaling leaves it alone.
 */
#include "platform/camera/camera.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/screen/screen.h"
#include "platform/templates/component_registry.h"

namespace engine {
namespace {

float TanHalfFov(float fieldOfView) {
  return std::tan(fieldOfView * kDeg2Rad * 0.5f);
}

}  // namespace

Camera* Camera::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  auto cameras = Engine::Current().GetScene().FindObjectsOfType<Camera>();
  for (Camera* c : cameras)
    if (c->Enabled() && c->GameObject().CompareTag("MainCamera")) return c;
  // Reached only when no enabled camera carries the tag, so a tagged camera wins over a named one
  // whatever their order.
  for (Camera* c : cameras)
    if (c->Enabled() && c->GameObject().Name() == "Main Camera") return c;
  return nullptr;
}

int Camera::PixelWidth() const {
  return Screen::Width();
}

int Camera::PixelHeight() const {
  return Screen::Height();
}

float Camera::Aspect() const {
  return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Mat4 Camera::ViewMatrix() const {
  const Node& n = Transform();
  // Rows right, up and back: the world is left-handed (+z forward), the renderer's camera space
  // right-handed looking down -z, so the forward axis flips here and nowhere else.
  return Mat4::View(n.Position(), n.Right(), n.Up(), -n.Forward());
}

Mat4 Camera::ProjectionMatrix() const {
  return Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Node& n = Transform();
  Vec3 v = world - n.Position();
  float d = Dot(v, n.Forward());
  // A point in the camera's own plane has no screen position; keep the side it is on.
  float safe = std::fabs(d) > 1e-7f ? d : (d < 0 ? -1e-7f : 1e-7f);
  float tanHalf = TanHalfFov(fieldOfView);
  // With a 90 degree field of view and aspect 2, a point 10 ahead and 10 to the right gives 10 /
  // (10 * 1 * 2) = 0.5, so viewport x is 0.75. Behind the camera the depth is negative and mirrors
  // x and y, so callers must check z.
  float x = Dot(v, n.Right()) / (safe * tanHalf * Aspect());
  float y = Dot(v, n.Up()) / (safe * tanHalf);
  return {(x + 1) * 0.5f, (y + 1) * 0.5f, d};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportDirection(Vec2 viewport) const {
  const Node& n = Transform();
  float tanHalf = TanHalfFov(fieldOfView);
  float x = (viewport.x * 2 - 1) * tanHalf * Aspect();
  float y = (viewport.y * 2 - 1) * tanHalf;
  // Left unnormalized on purpose: the forward part stays 1, so multiplying by z reaches that
  // depth, not that distance.
  return n.Right() * x + n.Up() * y + n.Forward();
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return Transform().Position() + ViewportDirection({viewport.x, viewport.y}) * viewport.z;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  Vec3 through = ViewportDirection(viewport);
  // The unnormalized direction puts the origin on the near plane, even towards the screen's
  // corners.
  return {Transform().Position() + through * nearClipPlane, through.Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
          screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * static_cast<float>(PixelWidth()),
          viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

void RegisterCameraComponents() {
  ComponentRegistry::Instance()
      .Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
}

}  // namespace engine
