#pragma once
// Factory of the Bullet backend. Declared here, defined in backends/bullet, so that callers need
// no Bullet header.
#include <memory>

#include "platform/physics/physics_world.h"

namespace engine {

std::unique_ptr<PhysicsWorld> CreateBulletPhysicsWorld();

}  // namespace engine
