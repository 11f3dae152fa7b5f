#pragma once
// A ray query on a Bullet world: the broadphase walk of btCollisionWorld::rayTest, with spheres
// answered in closed form. Bullet casts a ray against any convex shape with an iterative convex
// cast, a few thousand instructions for what one square root gives for a sphere; every other
// shape still goes through Bullet's own test. Hits reach the callback as they would from rayTest.
#include <btBulletCollisionCommon.h>

namespace engine::bullet {

void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result);

}  // namespace engine::bullet
