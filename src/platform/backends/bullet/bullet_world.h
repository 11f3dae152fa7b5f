#pragma once
// PhysicsWorld on a Bullet discrete dynamics world. Bodies live in slots addressed by BodyId;
// a Bullet body's user index is its slot, which is how hits and contacts find their way back.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/bullet/bullet_shapes.h"
#include "platform/physics/physics_world.h"

namespace engine::bullet {

struct BodySlot {
  uint32_t generation = 0;
  bool live = false;
  std::unique_ptr<OwnedShape> shape;
  std::unique_ptr<btRigidBody> body;
  ShapeType shapeType = ShapeType::Box;
  BodyMotion motion = BodyMotion::Static;
  float mass = 1.0f;
  bool useGravity = true;
  bool isTrigger = false;
  bool enabled = true;
  bool inWorld = false;
  int layer = 0;
  uint64_t userData = 0;
  Vec3 scale{1, 1, 1};
  btVector3 linearFactor{1, 1, 1};
  btVector3 angularFactor{1, 1, 1};
  std::optional<btVector3> movePosition;
  std::optional<btQuaternion> moveRotation;
  // The body's rotation as a quaternion, good while rotationEpoch is the world's pose epoch.
  mutable Quat rotation;
  mutable uint64_t rotationEpoch = 0;
};

class BulletPhysicsWorld final : public PhysicsWorld {
 public:
  BulletPhysicsWorld();
  ~BulletPhysicsWorld() override;

  void Configure(const PhysicsSettings& settings) override;
  const PhysicsSettings& Settings() const override { return settings_; }

  BodyId CreateBody(const BodyDef& def) override;
  void DestroyBody(BodyId id) override;
  bool IsValid(BodyId id) const override { return Slot(id) != nullptr; }
  size_t BodyCount() const override { return liveCount_; }

  void SetPose(BodyId id, Vec3 position, Quat rotation) override;
  void SetPosition(BodyId id, Vec3 position) override;
  void SetRotation(BodyId id, Quat rotation) override;
  Vec3 GetPosition(BodyId id) const override;
  Quat GetRotation(BodyId id) const override;
  void SetScale(BodyId id, Vec3 scale) override;

  void SetLinearVelocity(BodyId id, Vec3 velocity) override;
  void SetAngularVelocity(BodyId id, Vec3 velocity) override;
  void ApplyImpulse(BodyId id, Vec3 impulse, Vec3 worldPoint) override;
  Vec3 GetLinearVelocity(BodyId id) const override;
  Vec3 GetAngularVelocity(BodyId id) const override;

  void MovePosition(BodyId id, Vec3 position) override;
  void MoveRotation(BodyId id, Quat rotation) override;

  void SetKinematic(BodyId id, bool kinematic) override;
  bool IsKinematic(BodyId id) const override;
  void SetUseGravity(BodyId id, bool useGravity) override;
  void SetLinearFactor(BodyId id, Vec3 factor) override;
  void SetAngularFactor(BodyId id, Vec3 factor) override;
  void SetTrigger(BodyId id, bool isTrigger) override;
  bool IsTrigger(BodyId id) const override;

  void SetEnabled(BodyId id, bool enabled) override;
  bool IsEnabled(BodyId id) const override;
  void SetLayer(BodyId id, int layer) override;
  int GetLayer(BodyId id) const override;
  void SetUserData(BodyId id, uint64_t userData) override;
  uint64_t GetUserData(BodyId id) const override;

  void Step(float dt) override;
  std::span<const TriggerEvent> TriggerEvents() const override { return events_; }

  std::optional<RayHit> RayCast(const RayQuery& query) const override;
  void RayCastAll(const RayQuery& query, std::vector<RayHit>& out) const override;
  using PhysicsWorld::RayCastAll;

 private:
  struct TriggerPair {
    uint64_t key = 0;  // lower slot << 32 | higher slot
    BodyId trigger;
    BodyId other;
    bool seen = false;
  };

  BodySlot* Slot(BodyId id);
  const BodySlot* Slot(BodyId id) const;
  BodyId IdOf(uint32_t index) const { return {index, slots_[index].generation}; }
  void AddToWorld(BodySlot& slot);
  void RemoveFromWorld(BodySlot& slot);
  // Flags, mass and activation for the slot's motion; the body must be out of the world.
  void ApplyMotion(BodySlot& slot);
  void ApplyMoves();
  // A body's broadphase bounds after a step, refreshed only if it left them.
  void RefreshBoundsAfterStep(btRigidBody& body);
  void RefreshMass(BodySlot& slot);
  // Bullet's gyroscopic term, for the bodies where it can be anything but rounding.
  void RefreshGyroscopic(BodySlot& slot);
  // Ends every overlap a body takes part in, as exits reported after the next step.
  void EndPairsOf(uint32_t index);
  void CollectTriggerEvents();
  TriggerEvent MakeEvent(TriggerEvent::Kind kind, const TriggerPair& pair) const;
  bool PrepareRay(const RayQuery& query, btVector3& from, btVector3& to, float& length) const;
  RayHit MakeHit(int index, btScalar fraction, const btVector3& normal, const btVector3& from,
                 float length, const btVector3& direction) const;

  PhysicsSettings settings_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<BodySlot> slots_;
  // Moves on with every step (1 and up, so that a slot's 0 never matches): a body's cached
  // rotation holds only within the epoch it was read in and until the body is placed.
  uint64_t poseEpoch_ = 1;
  std::vector<uint32_t> freeSlots_;
  size_t liveCount_ = 0;

  // Sorted by key, so iteration order does not depend on addresses; a sorted array rather than
  // a tree, so overlaps starting and ending every step take no memory once it has grown.
  std::vector<TriggerPair> pairs_;
  std::vector<TriggerEvent> entersScratch_;
  std::vector<TriggerEvent> pendingExits_;
  std::vector<TriggerEvent> events_;
};

}  // namespace engine::bullet
