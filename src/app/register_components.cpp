/*
 * Registers the engine's component types first, then those of the ui and world.
 */
#include "app/register_components.h"

#include "platform/engine/register_components.h"
#include "ui/register_ui_components.h"
#include "world/register_world_components.h"

void RegisterAllComponents() {
  engine::RegisterEngineComponents();
  RegisterUiComponents();
  RegisterWorldComponents();
}
