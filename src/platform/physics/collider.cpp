/*
 * Ties each collider component to a body in the physics world and turns its shape fields into a
 * ShapeDef. The first enable that finds a running PhysicsSystem registers the collider there, and
 * the system calls MakeShape to build the body. Later enables and disables only switch that body
 * on or off, and destruction unregisters the collider. MakeShape reports unusable fields through
 * its error text, and the system then creates no body.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

namespace engine {

void Collider::OnEnable() {
  if (!registered_) {
    system_ = PhysicsSystem::Current();
    // registered_ stays false here, so the next enable looks for a system again.
    if (!system_) {
      Log::Warning("physics: no physics system is running; " + TypeName() + " on \"" +
                   GameObject().Name() + "\" does nothing");
      return;
    }
    system_->Register(*this);
    return;
  }
  if (system_) system_->World().SetEnabled(body_, true);
}

void Collider::OnDisable() {
  if (system_) system_->World().SetEnabled(body_, false);
}

void Collider::OnDestroy() {
  if (system_) system_->Unregister(*this);
  system_ = nullptr;
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The walk starts at the collider's own node, so a rigid body on the same object wins over one
  // further up.
  for (Node* n = &Transform(); n; n = n->Parent()) {
    // A rigid body that is being destroyed no longer governs anything.
    Rigidbody* rb = n->Object().GetComponent<Rigidbody>();
    if (rb && !rb->leaving_) return rb;
  }
  return nullptr;
}

void Collider::SetTrigger(bool trigger) {
  // The field is written even without a system, because a body created later takes its trigger
  // flag from it.
  isTrigger = trigger;
  if (system_) system_->World().SetTrigger(body_, trigger);
}

void Collider::RefreshShape() {
  if (!system_) return;
  // Destroying first saves the body's velocities in the rigid body it carries, and creation gives
  // them to the new dynamic body, so a moving object keeps its motion.
  system_->DestroyBodyOf(*this);
  system_->CreateBodyFor(*this);
}

bool BoxCollider::MakeShape(ShapeDef& out, std::string& error) const {
  // Written as a negated test so that NaN is refused along with zero and negative sizes.
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) {
    error = "size must be positive";
    return false;
  }
  out.type = ShapeType::Box;
  out.halfExtents = size * 0.5f;
  return true;
}

bool SphereCollider::MakeShape(ShapeDef& out, std::string& error) const {
  if (!(radius > 0)) {
    error = "radius must be positive";
    return false;
  }
  out.type = ShapeType::Sphere;
  out.radius = radius;
  return true;
}

bool CapsuleCollider::MakeShape(ShapeDef& out, std::string& error) const {
  if (!(radius > 0) || !(height > 0) || direction < 0 || direction > 2) {
    error = "needs a positive radius and height and a direction of 0, 1 or 2";
    return false;
  }
  out.type = ShapeType::Capsule;
  out.radius = radius;
  // As with the usual capsule, a height below the diameter gives a sphere.
  out.height = std::max(height, 2 * radius);
  out.axis = direction;
  return true;
}

void MeshCollider::SetMesh(std::vector<Vec3> meshVertices, std::vector<int> meshTriangles) {
  vertices = std::move(meshVertices);
  triangles = std::move(meshTriangles);
  RefreshShape();
}

bool MeshCollider::MakeShape(ShapeDef& out, std::string& error) const {
  if (vertices.empty()) {
    error = "has no mesh";
    return false;
  }
  out.type = convex ? ShapeType::ConvexHull : ShapeType::TriangleMesh;
  out.vertices = vertices;
  out.indices.clear();
  if (!convex) {
    for (int index : triangles) {
      // Checked before the cast to unsigned, which would turn -1 into 4294967295.
      if (index < 0) {
        error = "triangle index " + std::to_string(index) + " is negative";
        return false;
      }
      out.indices.push_back(static_cast<uint32_t>(index));
    }
  }
  return true;
}

}  // namespace engine
