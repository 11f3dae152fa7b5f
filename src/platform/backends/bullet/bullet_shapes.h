#pragma once
// Collider shapes built from engine shape definitions. A body owns its shape outright, so a
// scale change never touches another body.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/physics_world.h"

namespace engine::bullet {

struct OwnedShape {
  // What the body collides with: the shape itself, or a compound holding it at its offset.
  btCollisionShape* root = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCompoundShape> compound;
  // Triangle meshes reference their arrays; these keep them alive.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  bool concave = false;
};

// Null with `error` set when the definition cannot make a usable shape.
std::unique_ptr<OwnedShape> BuildShape(const ShapeDef& def, std::string& error);

// Bullet misbehaves on zero or negative scale; tiny positive factors keep shapes valid.
btVector3 SafeScale(Vec3 scale, ShapeType type);

}  // namespace engine::bullet
