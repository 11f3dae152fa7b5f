/*
 * Sends motion calls to one of two places. With both collider_ and system_ set, the collider's
 * body in the physics world holds velocity and pose; without them, velocities and pending moves
 * stay in the component's own fields and the pose is the node's. OnEnable joins the current
 * physics system and OnDestroy leaves it. The setters for kinematic, gravity and constraints write
 * the public field in either case, so the fields stay current while there is no body.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/scene_object.h"

namespace engine {

namespace {

// A set lock bit gives 0, which multiplies that axis away. Constraints of 10 (2 | 8) lock x and z,
// so LinearFactor() is (0, 1, 0).
float Free(uint32_t flags, uint32_t lock) {
  return (flags & lock) ? 0.0f : 1.0f;
}

}  // namespace

void Rigidbody::OnEnable() {
  // A repeated enable must not register the body twice; system_ is cleared only in OnDestroy.
  if (system_) return;
  system_ = PhysicsSystem::Current();
  if (system_) system_->AddRigidbody(*this);
}

void Rigidbody::OnDestroy() {
  if (system_) system_->RemoveRigidbody(*this);
  system_ = nullptr;
}

Vec3 Rigidbody::LinearFactor() const {
  return {Free(constraints, kFreezePositionX), Free(constraints, kFreezePositionY),
          Free(constraints, kFreezePositionZ)};
}

Vec3 Rigidbody::AngularFactor() const {
  return {Free(constraints, kFreezeRotationX), Free(constraints, kFreezeRotationY),
          Free(constraints, kFreezeRotationZ)};
}

Vec3 Rigidbody::Velocity() const {
  if (collider_ && system_) return system_->World().GetLinearVelocity(collider_->Body());
  return velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (collider_ && system_) {
    system_->World().SetLinearVelocity(collider_->Body(), velocity);
  } else if (!isKinematic) {
    // The world filters velocities by the body's factors itself; with no body the filter has to be
    // applied here. A kinematic rigid body ignores the call, as the world does.
    velocity_ = Scale(velocity, LinearFactor());
  }
}

Vec3 Rigidbody::AngularVelocity() const {
  if (collider_ && system_) return system_->World().GetAngularVelocity(collider_->Body());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (collider_ && system_) {
    system_->World().SetAngularVelocity(collider_->Body(), velocity);
  } else if (!isKinematic) {
    angularVelocity_ = Scale(velocity, AngularFactor());
  }
}

void Rigidbody::AddImpulse(Vec3 impulse) {
  if (collider_ && system_) {
    PhysicsWorld& world = system_->World();
    world.ApplyImpulse(collider_->Body(), impulse, world.GetPosition(collider_->Body()));
  } else if (!isKinematic && mass > 0) {
    // An impulse of 10 on a mass of 2 adds 5 to the velocity. The mass check above keeps the
    // division from a zero mass.
    velocity_ += Scale(impulse / mass, LinearFactor());
  }
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  if (collider_ && system_) {
    system_->World().SetKinematic(collider_->Body(), kinematic);
  } else if (kinematic) {
    // Matches the world, where a body that turns kinematic stops where it is.
    velocity_ = {};
    angularVelocity_ = {};
  }
}

void Rigidbody::SetUseGravity(bool gravity) {
  useGravity = gravity;
  if (collider_ && system_) system_->World().SetUseGravity(collider_->Body(), gravity);
}

void Rigidbody::SetConstraints(uint32_t flags) {
  // Must be stored first: both factors below are computed from this field.
  constraints = flags;
  if (collider_ && system_) {
    system_->World().SetLinearFactor(collider_->Body(), LinearFactor());
    system_->World().SetAngularFactor(collider_->Body(), AngularFactor());
  }
}

Vec3 Rigidbody::Position() const {
  if (collider_ && system_) return system_->World().GetPosition(collider_->Body());
  return Transform().Position();
}

Quat Rigidbody::Rotation() const {
  if (collider_ && system_) return system_->World().GetRotation(collider_->Body());
  return Transform().Rotation();
}

void Rigidbody::SetPosition(Vec3 position) {
  Transform().SetPosition(position);
  // The node moves first, then the body is brought along from it, without waiting for the next
  // physics step.
  if (collider_ && system_) system_->PushIfMoved(*collider_);
}

void Rigidbody::SetRotation(Quat rotation) {
  Transform().SetRotation(rotation);
  if (collider_ && system_) system_->PushIfMoved(*collider_);
}

void Rigidbody::MovePosition(Vec3 position) {
  if (collider_ && system_) {
    system_->World().MovePosition(collider_->Body(), position);
  } else {
    // Held as a pending target; a later call replaces it, as with the world's own moves.
    movePosition_ = position;
  }
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (collider_ && system_) {
    system_->World().MoveRotation(collider_->Body(), rotation);
  } else {
    moveRotation_ = rotation;
  }
}

}  // namespace engine
