#include "platform/engine/register_components.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/camera/camera.h"
#include "platform/templates/component_registry.h"

namespace engine {

void RegisterEngineComponents() {
  RegisterAnimationComponents();
  RegisterCameraComponents();
  ComponentRegistry::Instance().Register<AudioSource>("AudioSource").Field("loop", &AudioSource::loop);
}

}  // namespace engine
