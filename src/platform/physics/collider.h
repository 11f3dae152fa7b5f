#pragma once
// Collider components. Each enabled collider is one body in the physics world, on its object's
// layer. A collider on an object with a Rigidbody carries that rigid body's motion; colliders
// below a Rigidbody follow their nodes as kinematic bodies; the rest are static scenery (which
// may still be moved by moving its node).
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  // Template fields.
  bool isTrigger = false;
  Vec3 center;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  BodyId Body() const { return body_; }
  // The Rigidbody on this object or the nearest one above it.
  Rigidbody* AttachedRigidbody() const;
  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool trigger);
  // Rebuilds the body after shape fields were changed from code.
  void RefreshShape();

  // The shape in the object's local units, before its scale; false (with `error`) if unusable.
  virtual bool MakeShape(ShapeDef& out, std::string& error) const = 0;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  PhysicsSystem* system_ = nullptr;
  BodyId body_;
  bool registered_ = false;
  // The rigid body whose motion this collider's body carries, if any.
  Rigidbody* carries_ = nullptr;
  bool follower_ = false;
  // The node pose last exchanged with the world, to tell moves by game code from our own.
  Vec3 syncedPosition_;
  Quat syncedRotation_;
  Vec3 syncedScale_;
  int syncedLayer_ = 0;
  // The body pose as the world last reported it, to tell steps that moved it from idle ones.
  Vec3 bodyPosition_;
  Quat bodyRotation_;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  bool MakeShape(ShapeDef& out, std::string& error) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  bool MakeShape(ShapeDef& out, std::string& error) const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
  bool MakeShape(ShapeDef& out, std::string& error) const override;
};

class MeshCollider : public Collider {
 public:
  // With `convex` the hull of the vertices is used (a requirement for dynamic bodies).
  bool convex = false;
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  void SetMesh(std::vector<Vec3> meshVertices, std::vector<int> meshTriangles);
  bool MakeShape(ShapeDef& out, std::string& error) const override;
};

}  // namespace engine
