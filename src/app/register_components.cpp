#include "app/register_components.h"

#include "platform/audio/audio.h"
#include "platform/templates/component_registry.h"
#include "ui/register_ui_components.h"

void RegisterAllComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
  RegisterUiComponents();
  r.Register<engine::AudioSource>("AudioSource").Field("loop", &engine::AudioSource::loop);
}
