/*
 * Runs a Bullet dynamics world behind BodyId handles, each resolved to a slot that owns one rigid
 * body and its shape. CreateBody fills a slot, sets the body up outside the world and then
 * registers it under its layer's filters; changes of layer or motion take the body out and add it
 * again. Step applies the queued moves, simulates once, expires cached rotations, refreshes bounds
 * and finally gathers trigger events. Calls with a stale id change nothing. Overlaps must be ended
 * before a body is destroyed or disabled, while its slot can still describe them.
 */
#include "platform/backends/bullet/bullet_world.h"

#include <cmath>

#include "platform/backends/bullet/bullet_convert.h"
#include "platform/backends/bullet/bullet_memory.h"
#include "platform/engine/slot_reuse.h"
#include "platform/log/log.h"
#include "platform/physics/bullet_physics.h"

namespace engine {

std::unique_ptr<PhysicsWorld> CreateBulletPhysicsWorld() {
  return std::make_unique<bullet::BulletPhysicsWorld>();
}

namespace bullet {
namespace {

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// A quaternion near zero length has no direction to normalize, so the squared length must exceed
// 1e-12, which is a length of about 1e-6.
bool Finite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
         (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w) > 1e-12f;
}

constexpr std::size_t kPoolRoomPerBody = 4096;

std::string BodyName(BodyId id) {
  return "body " + std::to_string(id.index) + "/" + std::to_string(id.generation);
}

}  // namespace

// Bullet's world keeps raw pointers to the other four objects, so they are built first; the member
// order also destroys them after it.
BulletPhysicsWorld::BulletPhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
  // Installed before main already; the call also keeps the pool linked into every binary.
  UsePooledMemory();
  world_->setGravity(ToBt(settings_.gravity));
}

// The slots are destroyed before world_, so each body has to leave first or the world would be
// left pointing at deleted bodies.
BulletPhysicsWorld::~BulletPhysicsWorld() {
  for (BodySlot& slot : slots_) {
    if (slot.live) RemoveFromWorld(slot);
  }
}

// Bodies out of the world are skipped: AddToWorld gives them the new gravity and mask when they
// return. Trigger pairs stay, and the next step ends those that no longer touch.
void BulletPhysicsWorld::Configure(const PhysicsSettings& settings) {
  settings_ = settings;
  world_->setGravity(ToBt(settings_.gravity));
  // Re-adding is how Bullet takes new filter masks; it also drops pairs the matrix now forbids.
  for (BodySlot& slot : slots_) {
    if (slot.live && slot.inWorld) {
      RemoveFromWorld(slot);
      AddToWorld(slot);
    }
  }
}

// A destroyed body's id fails on generation even after its slot is reused: {5, 1} finds nothing
// once slot 5 is at generation 2. The pointer leads into slots_, so don't hold it across
// CreateBody, which may grow that vector.
BodySlot* BulletPhysicsWorld::Slot(BodyId id) {
  if (id.index >= slots_.size()) return nullptr;
  BodySlot& slot = slots_[id.index];
  return slot.live && slot.generation == id.generation ? &slot : nullptr;
}

// The cast only shares the lookup; the other overload modifies nothing.
const BodySlot* BulletPhysicsWorld::Slot(BodyId id) const {
  return const_cast<BulletPhysicsWorld*>(this)->Slot(id);
}

// Everything that can reject the definition runs before a slot is taken, so a failed call leaves
// the table as it was and returns a default id.
BodyId BulletPhysicsWorld::CreateBody(const BodyDef& def) {
  if (def.layer < 0 || def.layer >= kMaxLayers) {
    Log::Error("physics: body layer " + std::to_string(def.layer) + " is outside 0.." +
               std::to_string(kMaxLayers - 1) + "; body not created");
    return {};
  }
  if (!Finite(def.position) || !Finite(def.rotation)) {
    Log::Error("physics: body pose is not finite; body not created");
    return {};
  }
  std::string error;
  std::unique_ptr<OwnedShape> shape = BuildShape(def.shape, error);
  if (!shape) {
    Log::Error("physics: " + error + "; body not created");
    return {};
  }

  uint32_t index = AcquireSlot(slots_, freeSlots_);
  BodySlot& slot = slots_[index];
  // Generation 0 is skipped when the counter wraps, 0xFFFFFFFF being followed by 1, so no live
  // body ever carries it.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot.live = true;
  slot.shapeType = def.shape.type;
  slot.motion = def.motion;
  slot.mass = def.mass;
  // Written as a negated test so that a NaN mass is replaced too, along with zero and negative
  // ones.
  if (def.motion == BodyMotion::Dynamic && !(def.mass > 0)) {
    Log::Warning("physics: dynamic body mass " + std::to_string(def.mass) +
                 " is not positive; 1 used");
    slot.mass = 1.0f;
  }
  if (shape->concave && def.motion == BodyMotion::Dynamic) {
    Log::Warning("physics: a triangle mesh cannot be dynamic; body made kinematic");
    slot.motion = BodyMotion::Kinematic;
  }
  slot.useGravity = def.useGravity;
  slot.isTrigger = def.isTrigger;
  slot.enabled = def.enabled;
  slot.layer = def.layer;
  slot.userData = def.userData;
  // The scale is stored as given, not as adjusted by SafeScale, because SetScale compares its
  // argument with this value.
  slot.scale = def.scale;
  slot.linearFactor = ToBt(def.linearFactor);
  slot.angularFactor = ToBt(def.angularFactor);
  slot.movePosition.reset();
  slot.moveRotation.reset();
  // Epoch 0 never equals poseEpoch_, so a rotation cached for the slot's previous body cannot be
  // returned.
  slot.rotationEpoch = 0;
  slot.shape = std::move(shape);
  // Scaling comes before ApplyMotion, which computes the inertia from the scaled shape.
  slot.shape->root->setLocalScaling(SafeScale(def.scale, def.shape.type));

  // The body starts with zero mass and inertia; ApplyMotion sets the real ones.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.shape->root);
  info.m_startWorldTransform = ToBt(def.position, def.rotation);
  info.m_linearDamping = def.linearDamping;
  info.m_angularDamping = def.angularDamping;
  info.m_friction = def.friction;
  info.m_restitution = def.restitution;
  slot.body = std::make_unique<btRigidBody>(info);
  slot.body->setUserIndex(static_cast<int>(index));
  // Must precede AddToWorld: on adding, Bullet reads the static and kinematic flags, and it turns
  // gravity into a force using the mass.
  ApplyMotion(slot);
  if (slot.enabled) AddToWorld(slot);
  ++liveCount_;
  // Room for what Bullet's arrays take per body when a crowd of them touches: the pairs,
  // contacts and solver rows grow (doubling) to a new peak long after play has begun.
  KeepRoom(kPoolRoomPerBody * liveCount_);
  return IdOf(index);
}

// The order matters. Exits need the slot's id and user data, the world must let go of the body
// before it is deleted, and the body points at the shape. Destroying the same id twice is harmless
// to the free list, since the second call finds no live slot.
void BulletPhysicsWorld::DestroyBody(BodyId id) {
  BodySlot* slot = Slot(id);
  if (!slot) return;
  EndPairsOf(id.index);
  RemoveFromWorld(*slot);
  slot->body.reset();
  slot->shape.reset();
  slot->live = false;
  freeSlots_.push_back(id.index);
  --liveCount_;
}

// The group is a single bit, so layer 3 gives 8, and the mask holds the layers it may meet. Both
// are fixed at the time of adding, hence the re-adding in Configure and SetLayer.
void BulletPhysicsWorld::AddToWorld(BodySlot& slot) {
  if (slot.inWorld) return;
  int group = static_cast<int>(LayerMask{1} << slot.layer);
  int mask = static_cast<int>(settings_.matrix.MaskFor(slot.layer));
  world_->addRigidBody(slot.body.get(), group, mask);
  if (slot.motion != BodyMotion::Static) {
    // Bodies driven by velocity from game code each step must never fall asleep.
    slot.body->forceActivationState(DISABLE_DEACTIVATION);
  }
  // Bullet gives no gravity to a body flagged against it when adding, but doesn't clear what the
  // body already had; this does.
  if (slot.motion == BodyMotion::Dynamic && !slot.useGravity) {
    slot.body->setGravity(btVector3(0, 0, 0));
  }
  slot.inWorld = true;
}

// The guard lets callers remove a body that is disabled or already out.
void BulletPhysicsWorld::RemoveFromWorld(BodySlot& slot) {
  if (!slot.inWorld) return;
  world_->removeRigidBody(slot.body.get());
  slot.inWorld = false;
}

// Zero mass is how Bullet marks a body that forces cannot move. The inertia depends on the shape's
// size, so SetScale calls this again for dynamic bodies.
void BulletPhysicsWorld::RefreshMass(BodySlot& slot) {
  btRigidBody& body = *slot.body;
  if (slot.motion == BodyMotion::Dynamic) {
    btVector3 inertia(0, 0, 0);
    slot.shape->root->calculateLocalInertia(slot.mass, inertia);
    body.setMassProps(slot.mass, inertia);
  } else {
    body.setMassProps(0, btVector3(0, 0, 0));
  }
  body.updateInertiaTensor();
}

void BulletPhysicsWorld::RefreshGyroscopic(BodySlot& slot) {
  // The gyroscopic torque w x Iw is nothing for a sphere (the same inertia about every axis),
  // and nothing about the one axis a body may turn about when the others are locked; Bullet's
  // implicit step still computes it, through two rotations, which only adds their rounding (and
  // lets it past the locks, since the result is set as a velocity).
  const btVector3& f = slot.angularFactor;
  // A factor of (0, 1, 0) leaves one free axis and turns the term off; (1, 1, 0) leaves two and
  // keeps it on. A sphere held at an offset has a compound as its root, so it doesn't count as a
  // sphere here.
  int free = (f.x() != 0) + (f.y() != 0) + (f.z() != 0);
  bool none = slot.shape->root->getShapeType() == SPHERE_SHAPE_PROXYTYPE || free <= 1;
  int flags = slot.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  if (!none) flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  slot.body->setFlags(flags);
}

void BulletPhysicsWorld::ApplyMotion(BodySlot& slot) {
  btRigidBody& body = *slot.body;
  // Goes before the flags are read, because setMassProps sets the static flag itself when the mass
  // is 0. The masking below then clears it for kinematic bodies.
  RefreshMass(slot);
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (slot.motion == BodyMotion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (slot.motion == BodyMotion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (slot.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  int bodyFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!slot.useGravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(bodyFlags);
  RefreshGyroscopic(slot);
  body.setLinearFactor(slot.linearFactor);
  body.setAngularFactor(slot.angularFactor);
  // A switch of motion starts from rest: velocity gathered as a dynamic body is dropped, and so
  // are pending forces.
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  // Matching the interpolation pose to the current one keeps Bullet from deriving a velocity for a
  // kinematic body from an older pose.
  body.setInterpolationWorldTransform(body.getWorldTransform());
  body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  body.clearForces();
}

// Places the body at once, without a sweep, since both poses are set together. Velocities are
// kept, but queued moves are dropped so the next step cannot undo the placement.
void BulletPhysicsWorld::SetPose(BodyId id, Vec3 position, Quat rotation) {
  BodySlot* slot = Slot(id);
  if (!slot) return;
  if (!Finite(position) || !Finite(rotation)) {
    Log::Error("physics: pose of " + BodyName(id) + " is not finite; ignored");
    return;
  }
  btTransform t = ToBt(position, rotation);
  slot->body->setWorldTransform(t);
  slot->rotationEpoch = 0;
  slot->body->setInterpolationWorldTransform(t);
  slot->movePosition.reset();
  slot->moveRotation.reset();
  // Lets queries made before the next step find the body at its new place; a body outside the
  // world has no bounds to update.
  if (slot->inWorld) world_->updateSingleAabb(slot->body.get());
}

// Goes through SetPose, so a queued MoveRotation is cancelled as well as a queued MovePosition.
void BulletPhysicsWorld::SetPosition(BodyId id, Vec3 position) {
  if (!Slot(id)) return;
  SetPose(id, position, GetRotation(id));
}

void BulletPhysicsWorld::SetRotation(BodyId id, Quat rotation) {
  if (!Slot(id)) return;
  SetPose(id, GetPosition(id), rotation);
}

Vec3 BulletPhysicsWorld::GetPosition(BodyId id) const {
  const BodySlot* slot = Slot(id);
  return slot ? FromBt(slot->body->getWorldTransform().getOrigin()) : Vec3{};
}

// The first read in epoch 7 converts the matrix and stores 7; later reads return the copy until
// Step advances to 8 or a placement resets the slot's epoch to 0.
Quat BulletPhysicsWorld::GetRotation(BodyId id) const {
  const BodySlot* slot = Slot(id);
  if (!slot) return Quat{};
  // Bullet keeps a matrix; turning it into a quaternion is the dearest read there is, and the
  // write-back after a step and game code before the next one both ask for it.
  if (slot->rotationEpoch != poseEpoch_) {
    slot->rotation = FromBt(slot->body->getWorldTransform().getRotation());
    slot->rotationEpoch = poseEpoch_;
  }
  return slot->rotation;
}

void BulletPhysicsWorld::SetScale(BodyId id, Vec3 scale) {
  BodySlot* slot = Slot(id);
  if (!slot || slot->scale == scale) return;
  slot->scale = scale;
  slot->shape->root->setLocalScaling(SafeScale(scale, slot->shapeType));
  // Runs after the new scaling is set, since the inertia is taken from the scaled shape.
  if (slot->motion == BodyMotion::Dynamic) RefreshMass(*slot);
  if (slot->inWorld) world_->updateSingleAabb(slot->body.get());
}

// Ignored for static and kinematic bodies. A factor of (1, 0, 1) turns a velocity of (2, 5, 3)
// into (2, 0, 3).
void BulletPhysicsWorld::SetLinearVelocity(BodyId id, Vec3 velocity) {
  BodySlot* slot = Slot(id);
  if (!slot || slot->motion != BodyMotion::Dynamic || !Finite(velocity)) return;
  // Bullet filters forces and contacts by the factor but not a velocity set directly.
  slot->body->setLinearVelocity(ToBt(velocity) * slot->linearFactor);
}

void BulletPhysicsWorld::SetAngularVelocity(BodyId id, Vec3 velocity) {
  BodySlot* slot = Slot(id);
  if (!slot || slot->motion != BodyMotion::Dynamic || !Finite(velocity)) return;
  slot->body->setAngularVelocity(ToBt(velocity) * slot->angularFactor);
}

void BulletPhysicsWorld::ApplyImpulse(BodyId id, Vec3 impulse, Vec3 worldPoint) {
  BodySlot* slot = Slot(id);
  if (!slot || slot->motion != BodyMotion::Dynamic || !Finite(impulse) || !Finite(worldPoint)) {
    return;
  }
  // Bullet wants the point relative to the centre of mass, in world axes: a point at (1, 2, 0) on
  // a body centred at (1, 0, 0) gives (0, 2, 0).
  btVector3 rel = ToBt(worldPoint) - slot->body->getCenterOfMassPosition();
  slot->body->applyImpulse(ToBt(impulse), rel);
}

Vec3 BulletPhysicsWorld::GetLinearVelocity(BodyId id) const {
  const BodySlot* slot = Slot(id);
  return slot ? FromBt(slot->body->getLinearVelocity()) : Vec3{};
}

Vec3 BulletPhysicsWorld::GetAngularVelocity(BodyId id) const {
  const BodySlot* slot = Slot(id);
  return slot ? FromBt(slot->body->getAngularVelocity()) : Vec3{};
}

// Only records the target, which ApplyMoves uses in the next step; until then GetPosition returns
// the old place, and a later call replaces the target.
void BulletPhysicsWorld::MovePosition(BodyId id, Vec3 position) {
  BodySlot* slot = Slot(id);
  if (!slot || !Finite(position)) return;
  slot->movePosition = ToBt(position);
}

void BulletPhysicsWorld::MoveRotation(BodyId id, Quat rotation) {
  BodySlot* slot = Slot(id);
  if (!slot || !Finite(rotation)) return;
  // Finite has already refused near-zero quaternions, so there is a length to divide by.
  slot->moveRotation = ToBt(rotation.Normalized());
}

void BulletPhysicsWorld::ApplyMoves() {
  for (BodySlot& slot : slots_) {
    if (!slot.live || (!slot.movePosition && !slot.moveRotation)) continue;
    btRigidBody& body = *slot.body;
    // Starting from the current pose lets a move of position alone keep the rotation, and the
    // reverse.
    btTransform t = body.getWorldTransform();
    if (slot.movePosition) t.setOrigin(*slot.movePosition);
    if (slot.moveRotation) t.setRotation(*slot.moveRotation);
    body.setWorldTransform(t);
    slot.rotationEpoch = 0;
    // A kinematic body keeps its old interpolation pose, so Bullet derives the sweep velocity
    // from the difference; anything else simply starts the step at the target.
    if (slot.motion != BodyMotion::Kinematic) body.setInterpolationWorldTransform(t);
    slot.movePosition.reset();
    slot.moveRotation.reset();
  }
}

void BulletPhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  BodySlot* slot = Slot(id);
  if (!slot) return;
  if (slot->motion == BodyMotion::Static) {
    Log::Warning("physics: " + BodyName(id) + " is static and cannot switch to kinematic");
    return;
  }
  BodyMotion wanted = kinematic ? BodyMotion::Kinematic : BodyMotion::Dynamic;
  if (slot->motion == wanted) return;
  if (!kinematic && slot->shape->concave) {
    Log::Warning("physics: " + BodyName(id) + " has a triangle mesh and stays kinematic");
    return;
  }
  // The body is taken out while its flags and mass change, as ApplyMotion requires. Remembering
  // wasIn keeps a disabled body from being put into the world by the switch.
  bool wasIn = slot->inWorld;
  RemoveFromWorld(*slot);
  slot->motion = wanted;
  ApplyMotion(*slot);
  if (wasIn) AddToWorld(*slot);
}

bool BulletPhysicsWorld::IsKinematic(BodyId id) const {
  const BodySlot* slot = Slot(id);
  return slot && slot->motion == BodyMotion::Kinematic;
}

void BulletPhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  BodySlot* slot = Slot(id);
  if (!slot || slot->useGravity == useGravity) return;
  slot->useGravity = useGravity;
  btRigidBody& body = *slot->body;
  // The flag decides whether later world gravity changes and re-adding reach the body; the
  // setGravity call below changes the acceleration it has now.
  int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(flags);
  body.setGravity(useGravity ? world_->getGravity() : btVector3(0, 0, 0));
}

void BulletPhysicsWorld::SetLinearFactor(BodyId id, Vec3 factor) {
  BodySlot* slot = Slot(id);
  if (!slot || !Finite(factor)) return;
  slot->linearFactor = ToBt(factor);
  slot->body->setLinearFactor(slot->linearFactor);
  // Stops motion along a newly locked axis at once, rather than letting the existing velocity
  // carry on.
  slot->body->setLinearVelocity(slot->body->getLinearVelocity() * slot->linearFactor);
}

void BulletPhysicsWorld::SetAngularFactor(BodyId id, Vec3 factor) {
  BodySlot* slot = Slot(id);
  if (!slot || !Finite(factor)) return;
  slot->angularFactor = ToBt(factor);
  slot->body->setAngularFactor(slot->angularFactor);
  // Reads slot.angularFactor, so it has to follow the assignment above.
  RefreshGyroscopic(*slot);
  slot->body->setAngularVelocity(slot->body->getAngularVelocity() * slot->angularFactor);
}

void BulletPhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
  BodySlot* slot = Slot(id);
  if (!slot || slot->isTrigger == isTrigger) return;
  slot->isTrigger = isTrigger;
  int flags = slot->body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  slot->body->setCollisionFlags(flags);
  // If the other body is a trigger and they still touch, the next step reports this Exit and then
  // a new Enter with the roles settled afresh.
  if (!isTrigger) EndPairsOf(id.index);
}

bool BulletPhysicsWorld::IsTrigger(BodyId id) const {
  const BodySlot* slot = Slot(id);
  return slot && slot->isTrigger;
}

// A disabled body keeps its slot, pose and settings and only leaves the simulation. Its exits are
// reported after the next step.
void BulletPhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  BodySlot* slot = Slot(id);
  if (!slot || slot->enabled == enabled) return;
  slot->enabled = enabled;
  if (enabled) {
    AddToWorld(*slot);
  } else {
    EndPairsOf(id.index);
    RemoveFromWorld(*slot);
  }
}

bool BulletPhysicsWorld::IsEnabled(BodyId id) const {
  const BodySlot* slot = Slot(id);
  return slot && slot->enabled;
}

void BulletPhysicsWorld::SetLayer(BodyId id, int layer) {
  BodySlot* slot = Slot(id);
  if (!slot || slot->layer == layer) return;
  if (layer < 0 || layer >= kMaxLayers) {
    Log::Error("physics: layer " + std::to_string(layer) + " for " + BodyName(id) +
               " is outside 0.." + std::to_string(kMaxLayers - 1) + "; layer kept");
    return;
  }
  slot->layer = layer;
  if (slot->inWorld) {
    RemoveFromWorld(*slot);
    AddToWorld(*slot);
  }
}

// A stale id gives 0, which is also a real layer; IsValid tells the two apart.
int BulletPhysicsWorld::GetLayer(BodyId id) const {
  const BodySlot* slot = Slot(id);
  return slot ? slot->layer : 0;
}

void BulletPhysicsWorld::SetUserData(BodyId id, uint64_t userData) {
  if (BodySlot* slot = Slot(id)) slot->userData = userData;
}

uint64_t BulletPhysicsWorld::GetUserData(BodyId id) const {
  const BodySlot* slot = Slot(id);
  return slot ? slot->userData : 0;
}

// With stored bounds of 0 to 3 on x, a body now spanning 1 to 2 needs no update, while one
// spanning 2.5 to 3.5 does. All six sides must fit.
void BulletPhysicsWorld::RefreshBoundsAfterStep(btRigidBody& body) {
  const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
  btVector3 low, high;
  body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
  if (proxy && low.x() >= proxy->m_aabbMin.x() && low.y() >= proxy->m_aabbMin.y() &&
      low.z() >= proxy->m_aabbMin.z() && high.x() <= proxy->m_aabbMax.x() &&
      high.y() <= proxy->m_aabbMax.y() && high.z() <= proxy->m_aabbMax.z()) {
    return;
  }
  world_->updateSingleAabb(&body);
}

void BulletPhysicsWorld::Step(float dt) {
  // Cleared before dt is checked, so a skipped step reports no events; exits already pending wait
  // for the next step that runs.
  events_.clear();
  if (!(dt > 0) || !std::isfinite(dt)) {
    Log::Warning("physics: step of " + std::to_string(dt) + " s skipped");
    return;
  }
  ApplyMoves();
  // A maximum of 0 sub-steps makes Bullet take exactly one step of dt, with no interpolation.
  world_->stepSimulation(dt, 0);
  // Expires every cached rotation in one increment, without visiting the slots.
  ++poseEpoch_;
  // Bullet refreshes bounds at the start of a step; queries between steps need the new poses.
  // The bounds it set then already span each body's predicted move, so most bodies end the step
  // inside them and need nothing.
  for (BodySlot& slot : slots_) {
    if (slot.live && slot.inWorld && slot.motion != BodyMotion::Static) {
      RefreshBoundsAfterStep(*slot.body);
    }
  }
  // Runs after the simulation because it reads the contacts that step produced.
  CollectTriggerEvents();
}

}  // namespace bullet
}  // namespace engine
