/*
 * Hands out a body definition filled with the defaults declared in BodyDef.
 */
#include "platform/physics/physics_world.h"

namespace engine {

BodyDef DefaultBodyDef() {
  return BodyDef{};
}

}  // namespace engine
