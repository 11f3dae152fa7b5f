#pragma once
// The rigid body component: gives the collider on its object mass and motion. Game code drives
// it by velocity, physics moves and teleports; the physics system writes the resulting pose back
// to the node after every step.
#include <cstdint>
#include <optional>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {

class Collider;
class PhysicsSystem;

// Axis locks, as bit flags; the values are those content tools commonly write.
enum RigidbodyConstraints : uint32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
 public:
  // Template fields; after the body exists, change them through the setters.
  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  uint32_t constraints = kConstraintsNone;

  void OnEnable() override;
  void OnDestroy() override;

  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  // Radians per second.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);
  void AddImpulse(Vec3 impulse);

  bool IsKinematic() const { return isKinematic; }
  void SetKinematic(bool kinematic);
  void SetUseGravity(bool gravity);
  void SetConstraints(uint32_t flags);

  // The body's pose; SetPosition / SetRotation move body and node at once (a teleport).
  Vec3 Position() const;
  Quat Rotation() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  // Physics moves, done in the next physics step; the node follows after the step.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  // The collider whose body carries this rigid body's motion, if it has one.
  Collider* BodyCollider() const { return collider_; }
  Vec3 LinearFactor() const;
  Vec3 AngularFactor() const;

 private:
  friend class PhysicsSystem;
  friend class Collider;
  PhysicsSystem* system_ = nullptr;
  Collider* collider_ = nullptr;
  bool leaving_ = false;
  // Without a collider the rigid body moves its node itself.
  Vec3 velocity_;
  Vec3 angularVelocity_;
  std::optional<Vec3> movePosition_;
  std::optional<Quat> moveRotation_;
};

}  // namespace engine
