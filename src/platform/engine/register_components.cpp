#include "platform/engine/register_components.h"

#include "platform/animation/animator.h"
#include "platform/camera/camera.h"

namespace engine {

void RegisterEngineComponents() {
  RegisterAnimationComponents();
  RegisterCameraComponents();
}

}  // namespace engine
