/*
 * Calls each module's registration function in turn, then registers AudioSource directly, with its
 * loop field.
 */
#include "platform/engine/register_components.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/camera/camera.h"
#include "platform/navigation/nav_components.h"
#include "platform/physics/physics_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/ripple.h"
#include "platform/templates/component_registry.h"

namespace engine {

void RegisterEngineComponents() {
  RegisterAnimationComponents();
  RegisterCameraComponents();
  RegisterNavigationComponents();
  RegisterPhysicsComponents();
  RegisterRenderComponents();
  RegisterRippleComponents();
  // Templates refer to the type and the field by these strings, so renaming the C++ members does
  // not require changing them.
  ComponentRegistry::Instance()
      .Register<AudioSource>("AudioSource")
      .Field("loop", &AudioSource::loop);
}

}  // namespace engine
