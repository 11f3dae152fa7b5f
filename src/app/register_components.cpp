#include "app/register_components.h"

#include "platform/engine/register_components.h"

void RegisterAllComponents() { engine::RegisterEngineComponents(); }
