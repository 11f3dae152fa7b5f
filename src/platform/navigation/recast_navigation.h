#pragma once
// The Recast/Detour navigation backend, reached only through the engine interface.
#include <memory>

#include "platform/navigation/nav_mesh.h"

namespace engine {

std::unique_ptr<Navigation> CreateRecastNavigation();

}  // namespace engine
