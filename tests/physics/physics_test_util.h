/*
 * Builds a configured Bullet world with four named layers, and the body and ray definitions that
 * tests adjust before handing them to it. Box and Sphere start from DefaultBodyDef, so a field
 * they leave alone keeps its default, and Dynamic wraps the result of either.
 */
#pragma once
// Small builders shared by the physics tests.
#include <memory>

#include "platform/physics/bullet_physics.h"
#include "platform/physics/physics_world.h"

namespace physics_test {

using namespace engine;

inline std::unique_ptr<PhysicsWorld> MakeWorld(Vec3 gravity = {0, -9.81f, 0}) {
  auto world = CreateBulletPhysicsWorld();
  PhysicsSettings settings;
  settings.layers.Set(8, "Boat");
  settings.layers.Set(9, "Wall");
  settings.layers.Set(10, "BoatRay");
  settings.layers.Set(11, "Fish");
  settings.gravity = gravity;
  world->Configure(settings);
  return world;
}

inline BodyDef Box(Vec3 position, Vec3 halfExtents = {0.5f, 0.5f, 0.5f}, int layer = 0) {
  BodyDef def = DefaultBodyDef();
  def.shape.type = ShapeType::Box;
  def.shape.halfExtents = halfExtents;
  def.position = position;
  def.layer = layer;
  return def;
}

inline BodyDef Sphere(Vec3 position, float radius = 0.5f, int layer = 0) {
  BodyDef def = DefaultBodyDef();
  def.shape.type = ShapeType::Sphere;
  def.shape.radius = radius;
  def.position = position;
  def.layer = layer;
  return def;
}

// Takes the definition by value, so the caller's copy stays as it was. Gravity is off unless asked
// for, which leaves the velocity a test sets as the expected source of motion.
inline BodyDef Dynamic(BodyDef def, bool gravity = false) {
  def.motion = BodyMotion::Dynamic;
  def.useGravity = gravity;
  return def;
}

// The direction is passed on as given, without normalising, so tests can send a zero or overlong
// one to the world.
inline RayQuery Ray(Vec3 origin, Vec3 direction, float length = 100.0f,
                    LayerMask mask = kAllLayers) {
  RayQuery q;
  q.origin = origin;
  q.direction = direction;
  q.maxDistance = length;
  q.layerMask = mask;
  return q;
}

}  // namespace physics_test
