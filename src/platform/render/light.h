#pragma once
// The scene's sun, and the bridge from the scene's camera to the renderer's view.
#include "platform/camera/camera.h"
#include "platform/render/render_list.h"
#include "platform/render/window.h"
#include "platform/scene/component.h"

namespace engine {

// Its node's forward is the direction the light travels.
class Light : public Component {
 public:
  Color color{1.0f, 0.97f, 0.9f, 1};
  float intensity = 1;
  Color ambient{0.52f, 0.58f, 0.68f, 1};
  Color fogColor{0.62f, 0.84f, 0.95f, 1};
  float fogStart = 60;
  float fogEnd = 160;

  // The first enabled light on an active object, or null.
  static Light* Main();
  LightParams Params() const;
};

// The renderer's view of a camera drawing into a target of the given size; the camera's
// background is the clear colour.
CameraParams CameraParamsFor(const Camera& camera, Size target);

}  // namespace engine
