#include "app/register_components.h"

#include "platform/audio/audio.h"
#include "platform/templates/component_registry.h"

void RegisterAllComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
  r.Register<engine::AudioSource>("AudioSource").Field("loop", &engine::AudioSource::loop);
}
