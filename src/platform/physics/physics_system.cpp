/*
 * Keeps the physics world and the scene's nodes in agreement, and turns the world's ray hits and
 * trigger events back into components. Colliders register here and get a body, whose motion
 * depends on the rigid body found on or above their object. A physics step pushes scene changes to
 * the world, steps it, writes moved bodies back to their nodes and then delivers triggers. Ray
 * casts push pending node moves first, so they test the current scene. The poses stored in each
 * collider tell a move by game code from one made by the simulation.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <exception>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

namespace engine {

namespace {

std::string Describe(const Component& c) {
  return c.TypeName() + " on \"" + c.GameObject().Name() + "\"";
}

// The world accepts layers within the mask's range, while an object may hold any integer, so one
// outside 0..31 is logged and replaced by 0.
int CheckedLayer(const Collider& c) {
  int layer = c.GameObject().Layer();
  if (layer >= 0 && layer < kMaxLayers) return layer;
  Log::Error("physics: " + Describe(c) + " has layer " + std::to_string(layer) + ", outside 0.." +
             std::to_string(kMaxLayers - 1) + "; layer 0 used");
  return 0;
}

}  // namespace

PhysicsSystem::PhysicsSystem(std::unique_ptr<PhysicsWorld> world) : world_(std::move(world)) {
  // Room for a crowded ray from the start, so that steady play never grows it.
  scratch_.reserve(256);
}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the system must not reach back into it.
  for (Collider* c : colliders_) {
    // With system_ null, the collider's later OnDisable, OnDestroy and RefreshShape do nothing.
    c->system_ = nullptr;
    c->body_ = {};
    c->carries_ = nullptr;
  }
  for (Rigidbody* rb : rigidbodies_) {
    rb->system_ = nullptr;
    rb->collider_ = nullptr;
  }
}

PhysicsSystem* PhysicsSystem::Install(Engine& engine, std::unique_ptr<PhysicsWorld> world) {
  // The engine takes ownership; the plain pointer is fetched afterwards to join the loop and to be
  // returned.
  engine.Provide<PhysicsSystem>(std::make_unique<PhysicsSystem>(std::move(world)));
  PhysicsSystem* system = engine.Get<PhysicsSystem>();
  engine.AddSystem(system);
  return system;
}

PhysicsSystem* PhysicsSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().Get<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::Configure(const PhysicsSettings& settings) {
  world_->Configure(settings);
  for (int i = 0; i < kMaxLayers; ++i) {
    std::string_view name = settings.layers.NameOf(i);
    // The names are also given to the scene's Layers, so both sides use the same indices.
    if (!name.empty()) Layers::Define(i, std::string(name));
  }
}

// The collider stays registered even when its shape is unusable and no body is made, so
// RefreshShape can still give it one once its fields are corrected.
void PhysicsSystem::Register(Collider& collider) {
  collider.registered_ = true;
  colliders_.push_back(&collider);
  byId_[collider.Id()] = &collider;
  CreateBodyFor(collider);
}

void PhysicsSystem::Unregister(Collider& collider) {
  // Saved first, because DestroyBodyOf clears carries_.
  Rigidbody* carried = collider.carries_;
  DestroyBodyOf(collider);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
  // The id must be gone before the rebind: GovernedBy picks colliders found in byId_, so this one
  // would otherwise get a new body.
  byId_.erase(collider.Id());
  // Another collider on the object may take the rigid body over.
  if (carried && !carried->leaving_) RebindRigidbody(*carried, false);
}

// Builds the body from the collider's fields and the node's current pose, then records which rigid
// body it belongs to. Callers make sure the collider has no body at this point; an existing one
// has to go through DestroyBodyOf first.
void PhysicsSystem::CreateBodyFor(Collider& c) {
  ShapeDef shape;
  std::string error;
  if (!c.MakeShape(shape, error)) {
    Log::Error("physics: " + Describe(c) + " " + error + "; it has no body");
    return;
  }
  shape.offset = c.center;
  Node& node = c.Transform();
  BodyDef def = DefaultBodyDef();
  def.shape = std::move(shape);
  def.position = node.Position();
  def.rotation = node.Rotation();
  def.scale = node.LossyScale();
  def.layer = CheckedLayer(c);
  def.isTrigger = c.isTrigger;
  // An id is stored, not a pointer, so an event or hit that arrives after the collider has gone
  // resolves to null.
  def.userData = c.Id();
  // A rebuild while the collider is disabled gives a disabled body.
  def.enabled = c.IsActiveAndEnabled();

  c.carries_ = nullptr;
  c.follower_ = false;
  Rigidbody* rb = c.AttachedRigidbody();
  // One collider carries the rigid body: the first on its object to get a body. A second collider
  // on that object takes the branch below and becomes a kinematic follower, as a collider on a
  // child object does.
  if (rb && &rb->GameObject() == &c.GameObject() && (!rb->collider_ || rb->collider_ == &c)) {
    def.motion = rb->isKinematic ? BodyMotion::Kinematic : BodyMotion::Dynamic;
    def.mass = rb->mass;
    def.useGravity = rb->useGravity;
    def.linearDamping = rb->drag;
    def.angularDamping = rb->angularDrag;
    def.linearFactor = rb->LinearFactor();
    def.angularFactor = rb->AngularFactor();
  } else if (rb) {
    // Colliders below a rigid body ride along with their nodes.
    def.motion = BodyMotion::Kinematic;
  }
  c.body_ = world_->CreateBody(def);
  if (c.body_.IsNull()) {
    Log::Error("physics: " + Describe(c) + " has no body");
    return;
  }
  // The links are made only after the body exists, so a failed creation leaves the rigid body free
  // for another collider.
  if (rb && def.motion != BodyMotion::Static && &rb->GameObject() == &c.GameObject() &&
      (!rb->collider_ || rb->collider_ == &c)) {
    rb->collider_ = &c;
    c.carries_ = rb;
    // What game code set before the body existed carries over.
    if (!rb->isKinematic) {
      world_->SetLinearVelocity(c.body_, rb->velocity_);
      world_->SetAngularVelocity(c.body_, rb->angularVelocity_);
    }
  } else {
    // A collider with no rigid body above it ends up neither carrying nor following, and is static
    // scenery.
    c.follower_ = rb != nullptr;
  }
  // The table is indexed by body index and grows as needed: index 9 in a table of 5 extends it to
  // 10 entries, the new ones null.
  if (byBody_.size() <= c.body_.index) byBody_.resize(c.body_.index + 1, nullptr);
  byBody_[c.body_.index] = &c;
  c.syncedPosition_ = def.position;
  c.syncedRotation_ = def.rotation;
  c.syncedScale_ = def.scale;
  c.syncedLayer_ = def.layer;
  // Taken from the world, not from def, because WriteBack compares for exact equality with what
  // the world reports.
  c.bodyPosition_ = world_->GetPosition(c.body_);
  c.bodyRotation_ = world_->GetRotation(c.body_);
}

void PhysicsSystem::DestroyBodyOf(Collider& c) {
  // Hands the velocities back to the rigid body before the body goes, so that the next body, or
  // the motion without a body, continues from them. Clearing collider_ lets another collider take
  // over.
  if (c.carries_ && c.carries_->collider_ == &c) {
    Rigidbody& rb = *c.carries_;
    rb.velocity_ = world_->GetLinearVelocity(c.body_);
    rb.angularVelocity_ = world_->GetAngularVelocity(c.body_);
    rb.collider_ = nullptr;
  }
  // The entry is cleared only if it still points to this collider, since another collider's body
  // may hold the same index by now.
  if (!c.body_.IsNull() && c.body_.index < byBody_.size() && byBody_[c.body_.index] == &c) {
    byBody_[c.body_.index] = nullptr;
  }
  world_->DestroyBody(c.body_);
  c.body_ = {};
  c.carries_ = nullptr;
  c.follower_ = false;
}

// Finds the registered colliders that move with rb. AttachedRigidbody skips a rigid body that is
// leaving, so the flag is lowered for the search and restored afterwards.
std::vector<Collider*> PhysicsSystem::GovernedBy(Rigidbody& rb) {
  bool leaving = rb.leaving_;
  rb.leaving_ = false;
  std::vector<Collider*> governed;
  // Only the rigid body's own subtree can hold colliders it governs.
  for (Collider* c : rb.GameObject().GetComponentsInChildren<Collider>(true)) {
    // The byId_ test drops colliders that were never enabled or have already unregistered; they
    // have no body to rebuild.
    if (byId_.count(c->Id()) && (c->carries_ == &rb || c->AttachedRigidbody() == &rb)) {
      governed.push_back(c);
    }
  }
  rb.leaving_ = leaving;
  return governed;
}

// Rebuilds all bodies governed by rb. With leaving set, AttachedRigidbody passes over rb, so its
// colliders attach to the next rigid body above or become static.
void PhysicsSystem::RebindRigidbody(Rigidbody& rb, bool leaving) {
  std::vector<Collider*> governed = GovernedBy(rb);
  rb.leaving_ = leaving;
  // All bodies go before any is rebuilt. Destroying the carrying one clears rb.collider_, which
  // decides in CreateBodyFor who may carry the rigid body.
  for (Collider* c : governed) DestroyBodyOf(*c);
  for (Collider* c : governed) CreateBodyFor(*c);
}

void PhysicsSystem::AddRigidbody(Rigidbody& rb) {
  rigidbodies_.push_back(&rb);
  // Colliders made before the rigid body were built as scenery; rebuild them around it.
  bool stale = false;
  for (Collider* c : GovernedBy(rb)) {
    bool own = &c->GameObject() == &rb.GameObject();
    // A collider on the same object is stale when none carries rb yet, one on a child when it is
    // not a follower. Colliders enabled after the rigid body are linked already, and the rebuild
    // is skipped.
    if (own ? rb.collider_ == nullptr : !c->follower_) stale = true;
  }
  if (stale) RebindRigidbody(rb, false);
}

void PhysicsSystem::RemoveRigidbody(Rigidbody& rb) {
  rigidbodies_.erase(std::remove(rigidbodies_.begin(), rigidbodies_.end(), &rb),
                     rigidbodies_.end());
  RebindRigidbody(rb, true);
}

// Sends the world only what differs from the last exchange: layer, pose and scale are compared
// separately.
void PhysicsSystem::PushIfMoved(Collider& c) {
  if (c.body_.IsNull()) return;
  if (c.GameObject().Layer() != c.syncedLayer_) {
    // The unchecked layer is remembered, so one out of range is not logged again at every sync.
    c.syncedLayer_ = c.GameObject().Layer();
    world_->SetLayer(c.body_, CheckedLayer(c));
  }
  Node& node = c.Transform();
  Vec3 position = node.Position();
  Quat rotation = node.Rotation();
  if (!(position == c.syncedPosition_) || !(rotation == c.syncedRotation_)) {
    world_->SetPose(c.body_, position, rotation);
    c.syncedPosition_ = position;
    c.syncedRotation_ = rotation;
    // The reported pose is refreshed too, or WriteBack would take this push for motion by the
    // simulation.
    c.bodyPosition_ = world_->GetPosition(c.body_);
    c.bodyRotation_ = world_->GetRotation(c.body_);
  }
  Vec3 scale = node.LossyScale();
  if (!(scale == c.syncedScale_)) {
    world_->SetScale(c.body_, scale);
    c.syncedScale_ = scale;
  }
}

void PhysicsSystem::SyncTransforms() {
  // An unchanged epoch means no node has moved since the last sync, so repeated ray casts in a
  // still scene skip the walk over all colliders.
  if (Node::Epoch() == syncedEpoch_) return;
  syncedEpoch_ = Node::Epoch();
  for (Collider* c : colliders_) PushIfMoved(*c);
}

void PhysicsSystem::SyncLayers() {
  // Layer changes do not move nodes, so the node epoch does not tell about them; the layer
  // epoch does.
  if (SceneObject::LayerEpoch() == syncedLayerEpoch_) return;
  syncedLayerEpoch_ = SceneObject::LayerEpoch();
  for (Collider* c : colliders_) {
    if (c->body_.IsNull() || c->GameObject().Layer() == c->syncedLayer_) continue;
    c->syncedLayer_ = c->GameObject().Layer();
    world_->SetLayer(c->body_, CheckedLayer(*c));
  }
}

// Moves active rigid bodies that no collider carries, since the world has no body to simulate for
// them.
void PhysicsSystem::MoveBodilessRigidbodies(float dt) {
  for (Rigidbody* rb : rigidbodies_) {
    // A disabled rigid body is skipped before the resets, so its pending targets wait until it is
    // enabled.
    if (rb->collider_ || !rb->IsActiveAndEnabled()) continue;
    Node& node = rb->Transform();
    if (rb->movePosition_) node.SetPosition(*rb->movePosition_);
    if (rb->moveRotation_) node.SetRotation(*rb->moveRotation_);
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
    // Kinematic bodies follow their move targets above but take no gravity and no velocity.
    if (rb->isKinematic) continue;
    if (rb->useGravity) {
      // Velocity changes before the position. From rest, with gravity -9.81, dt 0.02 and a linear
      // factor of 1, the velocity becomes -0.1962 and the node drops by 0.003924 in the same step.
      rb->velocity_ += Scale(world_->Settings().gravity * dt, rb->LinearFactor());
    }
    if (!(rb->velocity_ == Vec3{})) node.Translate(rb->velocity_ * dt);
    // The length of the angular velocity is the speed in radians per second: 3.1416 over 0.02 s is
    // 0.0628 radians, or 3.6 degrees for AngleAxis. A zero length is skipped, as it gives no axis.
    float turn = rb->angularVelocity_.Length() * dt;
    if (turn > 0) {
      node.SetRotation(Quat::AngleAxis(turn * kRad2Deg, rb->angularVelocity_) * node.Rotation());
    }
  }
}

void PhysicsSystem::WriteBack() {
  // When the world and the scene agreed before the step, they agree again after it once the
  // moved nodes and what hangs below them are pushed: the next query need not compare every
  // collider with its node.
  bool wasSynced = syncedEpoch_ == Node::Epoch();
  for (Collider* c : colliders_) {
    // Only a carrying collider moves its node; followers take their pose from the node, so writing
    // them back would reverse the flow.
    if (!c->carries_ || !world_->IsEnabled(c->body_)) continue;
    Vec3 position = world_->GetPosition(c->body_);
    Quat rotation = world_->GetRotation(c->body_);
    // A body that did not move leaves its node untouched, so the node epoch does not rise for it.
    if (position == c->bodyPosition_ && rotation == c->bodyRotation_) continue;
    Node& node = c->Transform();
    node.SetPositionAndRotation(position, rotation);
    c->bodyPosition_ = position;
    c->bodyRotation_ = rotation;
    // Read back what the node holds, so our own write never looks like a move by game code.
    c->syncedPosition_ = node.Position();
    c->syncedRotation_ = node.Rotation();
    // Colliders below the moved node have moved with it and must reach the world now, because the
    // epoch is marked as synced at the end.
    if (wasSynced) PushSubtree(node);
  }
  // If nodes had already changed before this call, for example in MoveBodilessRigidbodies, the old
  // epoch stays and the next sync compares every collider.
  if (wasSynced) syncedEpoch_ = Node::Epoch();
}

// Pushes the colliders on all nodes below this one but not on the node itself, whose collider
// WriteBack has just synced.
void PhysicsSystem::PushSubtree(Node& node) {
  for (Node* child : node.Children()) {
    for (const auto& component : child->Object().Components()) {
      auto* collider = dynamic_cast<Collider*>(component.get());
      if (collider && collider->registered_ && !collider->IsDestroyed()) PushIfMoved(*collider);
    }
    PushSubtree(*child);
  }
}

Collider* PhysicsSystem::Resolve(uint64_t userData) const {
  auto it = byId_.find(userData);
  return it == byId_.end() ? nullptr : it->second;
}

namespace {

// `components` is the caller's buffer: a hook may add components while the walk runs, so the
// walk goes over a copy, and the buffer keeps its memory from one delivery to the next.
void DeliverTo(SceneObject& target, Collider& other, TriggerEvent::Kind kind,
               std::vector<Component*>& components) {
  if (target.IsDestroyed() || !target.ActiveInHierarchy()) return;
  components.clear();
  for (const auto& c : target.Components()) components.push_back(c.get());
  for (Component* c : components) {
    // Tested again for each component, because an earlier hook may have destroyed or disabled this
    // one or the other collider.
    if (c->IsDestroyed() || !c->IsActiveAndEnabled() || other.IsDestroyed()) continue;
    const char* hook = kind == TriggerEvent::Kind::Enter ? "OnTriggerEnter" : "OnTriggerExit";
    // A hook that throws is logged and the walk goes on, so one failing component does not keep
    // the event from the rest.
    try {
      if (kind == TriggerEvent::Kind::Enter) {
        c->OnTriggerEnter(other);
      } else {
        c->OnTriggerExit(other);
      }
    } catch (const std::exception& e) {
      Log::Error(std::string(hook) + " of " + Describe(*c) + " failed: " + e.what());
    } catch (...) {
      Log::Error(std::string(hook) + " of " + Describe(*c) + " failed");
    }
  }
}

void DeliverSide(Collider& self, Collider& other, TriggerEvent::Kind kind,
                 std::vector<Component*>& components) {
  SceneObject& object = self.GameObject();
  DeliverTo(object, other, kind, components);
  // The object of the rigid body above a child collider hears about it as well.
  if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->GameObject() != &object) {
    DeliverTo(rb->GameObject(), other, kind, components);
  }
}

}  // namespace

void PhysicsSystem::DeliverTriggers() {
  std::span<const TriggerEvent> span = world_->TriggerEvents();
  if (span.empty()) return;
  // Hooks may change the world; the events are walked from a copy the system keeps.
  deliveredEvents_.assign(span.begin(), span.end());
  for (const TriggerEvent& e : deliveredEvents_) {
    // Looked up for each event in turn, since hooks of an earlier event may have unregistered a
    // collider named in a later one.
    Collider* trigger = Resolve(e.triggerUserData);
    Collider* other = Resolve(e.otherUserData);
    if (!trigger || !other) continue;
    DeliverSide(*trigger, *other, e.kind, hearers_);
    // The first side's hooks may have removed the other collider, so the id is looked up again and
    // the pointer compared before it is used.
    if (Resolve(e.otherUserData) == other && !other->IsDestroyed()) {
      DeliverSide(*other, *trigger, e.kind, hearers_);
    }
  }
}

// Triggers come last, so the hooks find nodes already at the poses this step produced.
void PhysicsSystem::OnPhysicsStep(float dt) {
  SyncLayers();
  SyncTransforms();
  MoveBodilessRigidbodies(dt);
  world_->Step(dt);
  WriteBack();
  DeliverTriggers();
}

Collider* PhysicsSystem::ColliderOf(BodyId body) const {
  if (body.index >= byBody_.size()) return nullptr;
  Collider* c = byBody_[body.index];
  // The whole id is compared, not just the index, so an id whose index now belongs to another body
  // gives null.
  return c && c->body_ == body ? c : nullptr;
}

bool PhysicsSystem::MakeHit(const RayHit& hit, RaycastHit& out) const {
  Collider* c = ColliderOf(hit.body);
  // If the body no longer leads to a collider, the id stored as user data is tried before the hit
  // is dropped.
  if (!c) c = Resolve(hit.userData);
  if (!c || c->IsDestroyed()) return false;
  out.point = hit.point;
  out.normal = hit.normal;
  out.distance = hit.distance;
  out.collider = c;
  out.gameObject = &c->GameObject();
  out.transform = &c->Transform();
  out.rigidbody = c->AttachedRigidbody();
  return true;
}

namespace {

RayQuery MakeQuery(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                   bool hitTriggers) {
  RayQuery q;
  q.origin = origin;
  q.direction = direction;
  q.maxDistance = maxDistance;
  q.layerMask = mask;
  q.hitTriggers = hitTriggers;
  return q;
}

}  // namespace

std::optional<RaycastHit> PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, bool hitTriggers) {
  SyncTransforms();
  auto hit = world_->RayCast(MakeQuery(origin, direction, maxDistance, mask, hitTriggers));
  RaycastHit out;
  // When the nearest hit has no live collider the result is empty; the ray does not go on to the
  // next one.
  if (!hit || !MakeHit(*hit, out)) return std::nullopt;
  return out;
}

// Fills the caller's buffer with the hits that still resolve to a collider, in the order the world
// gives them. The raw hits go through scratch_, which keeps its memory between calls.
void PhysicsSystem::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                               bool hitTriggers, std::vector<RaycastHit>& out) {
  out.clear();
  SyncTransforms();
  world_->RayCastAll(MakeQuery(origin, direction, maxDistance, mask, hitTriggers), scratch_);
  for (const RayHit& hit : scratch_) {
    RaycastHit h;
    if (MakeHit(hit, h)) out.push_back(h);
  }
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           LayerMask mask, bool hitTriggers) {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!system) return std::nullopt;
  return system->Raycast(origin, direction, maxDistance, mask, hitTriggers);
}

// Returns a new vector each time; callers that cast often can pass their own buffer to the other
// overload.
std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask mask, bool hitTriggers) {
  std::vector<RaycastHit> out;
  RaycastAll(origin, direction, maxDistance, mask, hitTriggers, out);
  return out;
}

void Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                         bool hitTriggers, std::vector<RaycastHit>& out) {
  // Cleared here as well, so that without a system the caller does not read hits from an earlier
  // cast.
  out.clear();
  if (PhysicsSystem* system = PhysicsSystem::Current()) {
    system->RaycastAll(origin, direction, maxDistance, mask, hitTriggers, out);
  }
}

void Physics::SyncTransforms() {
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->SyncTransforms();
}

}  // namespace engine
