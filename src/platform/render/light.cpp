/*
 * Turns the scene's light and camera into the plain parameter structs the renderer takes.
 */
#include "platform/render/light.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

namespace engine {

Light* Light::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  for (Light* l : Engine::Current().GetScene().FindObjectsOfType<Light>())
    if (l->IsActiveAndEnabled()) return l;
  return nullptr;
}

LightParams Light::Params() const {
  LightParams p;
  p.sunDirection = Transform().Forward();
  // Intensity scales the colour channels only; alpha stays 1.
  p.sunColor = {color.r * intensity, color.g * intensity, color.b * intensity, 1};
  p.ambient = ambient;
  p.fogColor = fogColor;
  p.fogStart = fogStart;
  p.fogEnd = fogEnd;
  return p;
}

CameraParams CameraParamsFor(const Camera& camera, Size target) {
  const Node& n = camera.Transform();
  // A target without height would divide by zero, so it counts as square.
  float aspect = target.height > 0 ? static_cast<float>(target.width) / target.height : 1.0f;
  // The near plane is at least 0.001 and the far plane at least 0.01 beyond it, so the depth range
  // is never empty: 0 and 0 become 0.001 and 0.011.
  float zNear = std::max(camera.nearClipPlane, 1e-3f);
  CameraParams p = CameraParams::FromPose(n.Position(), n.Rotation(), camera.fieldOfView, aspect,
                                          zNear, std::max(camera.farClipPlane, zNear + 1e-2f));
  p.clearColor = camera.backgroundColor;
  return p;
}

}  // namespace engine
