#pragma once
// Joins the scene to the physics world. In every physics step of the loop (after the
// components' physics-step callbacks) it pushes nodes that game code moved into the world, steps
// it, writes the moved bodies back to their nodes and delivers trigger enter / exit to the
// components of the objects involved. Queries push moved nodes first, so a query sees the scene
// as it is at that moment.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/layers.h"

namespace engine {

class Collider;
class Component;
class Engine;
class Node;
class Rigidbody;
class SceneObject;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  SceneObject* gameObject = nullptr;
  Node* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached rigid body, if any
};

class PhysicsSystem final : public System {
 public:
  explicit PhysicsSystem(std::unique_ptr<PhysicsWorld> world);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // Provides the system to the engine as a service and adds it to the loop.
  static PhysicsSystem* Install(Engine& engine, std::unique_ptr<PhysicsWorld> world);
  // The current engine's physics system, or null.
  static PhysicsSystem* Current();

  // Layers named here are defined for the whole engine (Layers) as well.
  void Configure(const PhysicsSettings& settings);
  PhysicsWorld& World() { return *world_; }
  const PhysicsWorld& World() const { return *world_; }

  void OnPhysicsStep(float dt) override;
  // Pushes nodes moved since the last exchange into the world, with their layer and scale.
  // Layer changes alone are picked up by the next physics step.
  void SyncTransforms();

  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                    bool hitTriggers);
  void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                  std::vector<RaycastHit>& out);

  size_t ColliderCount() const { return colliders_.size(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void CreateBodyFor(Collider& collider);
  void DestroyBodyOf(Collider& collider);
  // Rebuilds the bodies of every collider the rigid body governs (after it came or went).
  void RebindRigidbody(Rigidbody& rigidbody, bool leaving);
  std::vector<Collider*> GovernedBy(Rigidbody& rigidbody);
  void AddRigidbody(Rigidbody& rigidbody);
  void RemoveRigidbody(Rigidbody& rigidbody);
  void PushIfMoved(Collider& collider);
  void SyncLayers();
  void WriteBack();
  void MoveBodilessRigidbodies(float dt);
  void DeliverTriggers();
  Collider* Resolve(uint64_t userData) const;
  // The collider whose body this is, or null.
  Collider* ColliderOf(BodyId body) const;
  void PushSubtree(Node& node);
  bool MakeHit(const RayHit& hit, RaycastHit& out) const;

  std::unique_ptr<PhysicsWorld> world_;
  std::vector<Collider*> colliders_;
  std::unordered_map<uint64_t, Collider*> byId_;
  std::vector<Rigidbody*> rigidbodies_;
  // By body slot, so that a hit finds its collider without a search.
  std::vector<Collider*> byBody_;
  uint64_t syncedEpoch_ = 0;
  uint64_t syncedLayerEpoch_ = 0;
  std::vector<RayHit> scratch_;
  std::vector<TriggerEvent> deliveredEvents_;
  std::vector<Component*> hearers_;
};

// Scene-level queries on the current engine's physics system; with no system they find nothing.
class Physics {
 public:
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                           float maxDistance = kMaxRayDistance,
                                           LayerMask mask = Layers::Everything(),
                                           bool hitTriggers = true);
  // Every collider along the ray, nearest first, each once.
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                            float maxDistance = kMaxRayDistance,
                                            LayerMask mask = Layers::Everything(),
                                            bool hitTriggers = true);
  static void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                         bool hitTriggers, std::vector<RaycastHit>& out);
  static void SyncTransforms();
};

// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and MeshCollider with the
// component registry, with the fields templates may set.
void RegisterPhysicsComponents();

}  // namespace engine
