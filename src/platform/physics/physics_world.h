#pragma once
// The engine's physics service: rigid bodies with one collider shape each, layers, triggers and
// ray queries. Backends implement PhysicsWorld; nothing of the library shows through here.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/physics_layers.h"

namespace engine {

// A handle that tells a destroyed body from a live one: a reused slot gets a new generation.
struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never handed out
  bool IsNull() const { return generation == 0; }
  bool operator==(const BodyId&) const = default;
};

enum class ShapeType : uint8_t { Box, Sphere, Capsule, ConvexHull, TriangleMesh };

struct ShapeDef {
  ShapeType type = ShapeType::Box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // Box
  float radius = 0.5f;                 // Sphere, Capsule
  float height = 2.0f;                 // Capsule: end to end along its axis, caps included
  int axis = 1;                        // Capsule: 0 = x, 1 = y, 2 = z
  std::vector<Vec3> vertices;          // ConvexHull, TriangleMesh
  std::vector<uint32_t> indices;       // TriangleMesh: three per triangle
  // Placement of the shape in the body's frame.
  Vec3 offset;
  Quat rotation;
};

enum class BodyMotion : uint8_t {
  Static,     // never moves by itself; may still be placed with SetPose
  Kinematic,  // moved only by SetPose / MovePosition / MoveRotation; pushes dynamic bodies
  Dynamic,    // moved by velocity, forces and contacts
};

struct BodyDef {
  ShapeDef shape;
  Vec3 position;
  Quat rotation;
  Vec3 scale{1.0f, 1.0f, 1.0f};  // scales the shape and its offset
  BodyMotion motion = BodyMotion::Static;
  float mass = 1.0f;  // Dynamic only; kept while the body is kinematic
  bool useGravity = true;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  float friction = 0.6f;
  float restitution = 0.0f;
  // Per-axis multipliers on motion; (1, 0, 1) holds the height, (0, 1, 0) allows turning about
  // the vertical axis only. They filter contacts, forces and the velocities set through the API.
  Vec3 linearFactor{1.0f, 1.0f, 1.0f};
  Vec3 angularFactor{1.0f, 1.0f, 1.0f};
  // Triggers report overlaps and never push or get pushed.
  bool isTrigger = false;
  int layer = 0;
  bool enabled = true;
  uint64_t userData = 0;
};

BodyDef DefaultBodyDef();

struct RayHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;
  BodyId body;
  uint64_t userData = 0;
};

struct RayQuery {
  Vec3 origin;
  Vec3 direction{0.0f, 0.0f, 1.0f};  // normalised by the query; a zero direction hits nothing
  float maxDistance = 1000.0f;       // capped at kMaxRayDistance
  LayerMask layerMask = kAllLayers;
  bool hitTriggers = true;
};

// Rays longer than this lose too much precision in single-precision hit fractions.
constexpr float kMaxRayDistance = 100000.0f;

struct TriggerEvent {
  enum class Kind : uint8_t { Enter, Exit };
  Kind kind = Kind::Enter;
  // `trigger` is a trigger body; `other` may be a trigger as well.
  BodyId trigger;
  BodyId other;
  uint64_t triggerUserData = 0;
  uint64_t otherUserData = 0;
};

class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;

  // Layers and matrix apply to bodies at once, existing ones included.
  virtual void Configure(const PhysicsSettings& settings) = 0;
  virtual const PhysicsSettings& Settings() const = 0;

  // A damaged definition (bad layer, empty mesh, non-positive size) is logged and answered with a
  // null id. A triangle mesh on a dynamic body becomes kinematic, with a warning.
  virtual BodyId CreateBody(const BodyDef& def) = 0;
  // Stale ids are ignored by every call below; getters then return zero values.
  virtual void DestroyBody(BodyId id) = 0;
  virtual bool IsValid(BodyId id) const = 0;
  virtual size_t BodyCount() const = 0;

  // Places the body at once (a teleport): queries see the new pose immediately and the body
  // keeps its velocity. Cancels a pending move.
  virtual void SetPose(BodyId id, Vec3 position, Quat rotation) = 0;
  virtual void SetPosition(BodyId id, Vec3 position) = 0;
  virtual void SetRotation(BodyId id, Quat rotation) = 0;
  virtual Vec3 GetPosition(BodyId id) const = 0;
  virtual Quat GetRotation(BodyId id) const = 0;
  virtual void SetScale(BodyId id, Vec3 scale) = 0;

  // Dynamic bodies only (ignored otherwise); filtered by the body's linear or angular factor.
  // Angular velocity is in radians per second.
  virtual void SetLinearVelocity(BodyId id, Vec3 velocity) = 0;
  virtual void SetAngularVelocity(BodyId id, Vec3 velocity) = 0;
  virtual void ApplyImpulse(BodyId id, Vec3 impulse, Vec3 worldPoint) = 0;
  // For kinematic bodies, the velocity of their last move.
  virtual Vec3 GetLinearVelocity(BodyId id) const = 0;
  virtual Vec3 GetAngularVelocity(BodyId id) const = 0;

  // Physics moves, applied at the next step. A kinematic body sweeps to the target during the
  // step (pushing dynamic bodies on its way); a dynamic body starts the step at the target and
  // keeps its velocity. The last call before a step wins.
  virtual void MovePosition(BodyId id, Vec3 position) = 0;
  virtual void MoveRotation(BodyId id, Quat rotation) = 0;

  // Switches a dynamic body to kinematic (it stops where it is) and back (it starts at rest).
  virtual void SetKinematic(BodyId id, bool kinematic) = 0;
  virtual bool IsKinematic(BodyId id) const = 0;
  virtual void SetUseGravity(BodyId id, bool useGravity) = 0;
  virtual void SetLinearFactor(BodyId id, Vec3 factor) = 0;
  virtual void SetAngularFactor(BodyId id, Vec3 factor) = 0;
  virtual void SetTrigger(BodyId id, bool isTrigger) = 0;
  virtual bool IsTrigger(BodyId id) const = 0;

  // A disabled body takes no part in steps, contacts, triggers or queries; it keeps its state.
  // Disabling a body ends its trigger overlaps, reported as exits after the next step.
  virtual void SetEnabled(BodyId id, bool enabled) = 0;
  virtual bool IsEnabled(BodyId id) const = 0;
  virtual void SetLayer(BodyId id, int layer) = 0;
  virtual int GetLayer(BodyId id) const = 0;
  virtual void SetUserData(BodyId id, uint64_t userData) = 0;
  virtual uint64_t GetUserData(BodyId id) const = 0;

  // One simulation step of exactly dt seconds (no sub-steps). Pending moves are applied first;
  // afterwards queries see the new poses and TriggerEvents() holds this step's events.
  virtual void Step(float dt) = 0;
  // Enter and exit events of the last step: exits first (those of disabled or destroyed bodies
  // among them), then enters in contact order.
  virtual std::span<const TriggerEvent> TriggerEvents() const = 0;

  // The nearest hit along the ray, if any. A ray that starts inside a convex shape does not hit
  // it; triangle meshes are two-sided, so one that starts inside a closed mesh hits its inside.
  virtual std::optional<RayHit> RayCast(const RayQuery& query) const = 0;
  // Every body the ray passes, once each (its nearest hit), nearest first. Fills `out` (cleared
  // first) so that callers can reuse one vector.
  virtual void RayCastAll(const RayQuery& query, std::vector<RayHit>& out) const = 0;
  std::vector<RayHit> RayCastAll(const RayQuery& query) const {
    std::vector<RayHit> hits;
    RayCastAll(query, hits);
    return hits;
  }
};

}  // namespace engine
