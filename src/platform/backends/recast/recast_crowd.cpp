// Agents: engine-side slots that survive mesh rebuilds, mirrored into a Detour crowd.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/backends/recast/recast_convert.h"
#include "platform/backends/recast/recast_navigation_impl.h"
#include "platform/engine/slot_reuse.h"
#include "platform/log/log.h"

namespace engine::recast {

namespace {

// Below this the crowd's own slow-down near the goal would take ages to close the gap.
constexpr float kArriveEpsilon = 0.05f;
// A chased destination moves every frame; replanning that often starves the path queue.
constexpr float kRetargetInterval = 0.2f;
// Smaller shifts of the snapped target than this do not start a new request.
constexpr float kRetargetEpsilon = 0.01f;
constexpr int kInitialCrowdCapacity = 32;

float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

std::string Describe(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

// A failed target counts as none, so Update may ask again without waiting out the retarget
// interval. Moving by plain velocity has no goal and counts as none too.
bool HasCrowdTarget(const dtCrowdAgent* ag) {
  return ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
         ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
         ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

}  // namespace

dtCrowdAgentParams ToCrowdParams(const NavAgentParams& p) {
  dtCrowdAgentParams c{};
  c.radius = p.radius;
  c.height = p.height;
  c.maxAcceleration = p.acceleration;
  c.maxSpeed = p.speed;
  // Both ranges scale with the agent: a radius of 0.5 looks 6 units round for neighbours and 15
  // along the path for shortcuts.
  c.collisionQueryRange = p.radius * 12.0f;
  c.pathOptimizationRange = p.radius * 30.0f;
  c.separationWeight = 2.0f;
  c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // Indexes into the crowd's own tables of avoidance settings and query filters; all agents share
  // the first entry.
  c.obstacleAvoidanceType = 0;
  c.queryFilterType = 0;
  return c;
}

// Gives null for an index out of range, a freed slot or an id from before the slot was taken
// again. The pointer leads into slots_ and must not be held across AddAgent, which may grow it.
AgentSlot* RecastNavigation::Slot(NavAgentId id) {
  if (id.index >= slots_.size()) return nullptr;
  AgentSlot& s = slots_[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

const AgentSlot* RecastNavigation::Slot(NavAgentId id) const {
  return const_cast<RecastNavigation*>(this)->Slot(id);
}

// Capacity and largest radius are fixed when a Detour crowd starts, so outgrowing either means
// making a new one. Without a mesh nothing happens, and agents wait in their slots.
void RecastNavigation::EnsureCrowd() {
  if (!mesh_) return;
  float maxRadius = 0;
  for (const AgentSlot& s : slots_) {
    if (s.alive) maxRadius = std::max(maxRadius, s.params.radius);
  }
  if (crowd_ && aliveCount_ <= crowdCapacity_ && maxRadius <= crowdMaxRadius_) return;
  // A fresh crowd: every agent is placed again where it stands and picks its destination up.
  for (AgentSlot& s : slots_) s.crowdIndex = -1;
  crowd_.reset(dtAllocCrowd());
  // Doubling leaves room, so later additions do not each rebuild the crowd: the 33rd agent in a
  // crowd of 32 brings the capacity to 66. Neither limit shrinks again.
  crowdCapacity_ = std::max({kInitialCrowdCapacity, crowdCapacity_, aliveCount_ * 2});
  crowdMaxRadius_ = std::max({crowdMaxRadius_, maxRadius, 0.5f});
  if (!crowd_ || !crowd_->init(crowdCapacity_, crowdMaxRadius_, mesh_.get())) {
    Log::Error("navigation: the crowd could not start");
    // With no crowd left, the agents keep their slots and the next EnsureCrowd tries again.
    crowd_.reset();
    return;
  }
  for (AgentSlot& s : slots_) {
    if (s.alive) PlaceInCrowd(s);
  }
}

// Expects a slot that is not in the crowd, with crowdIndex at -1. If the position does not snap,
// the index stays that way, which is what IsOnMesh reports.
void RecastNavigation::PlaceInCrowd(AgentSlot& slot) {
  if (!crowd_) return;
  dtPolyRef ref;
  Vec3 onMesh;
  // Placed objects are often created somewhere and moved onto the water afterwards: being off
  // the mesh is only worth a warning once the agent is asked to go somewhere.
  if (!Snap(slot.position, ref, onMesh)) return;
  float pos[3];
  ToRecast(onMesh, pos);
  dtCrowdAgentParams params = ToCrowdParams(slot.params);
  slot.crowdIndex = crowd_->addAgent(pos, &params);
  if (slot.crowdIndex < 0) {
    Log::Error("navigation: the crowd refused an agent at " + Describe(onMesh));
    return;
  }
  slot.position = onMesh;
  slot.velocity = {};
  slot.warnedOffMesh = false;
  // A destination given while off the mesh, or held through a crowd rebuild, is unknown to this
  // new crowd agent and has to be requested again; the full interval below makes that request due
  // at once.
  slot.needsRequest = slot.destination.has_value();
  slot.sinceRequest = kRetargetInterval;
}

// May be called for a slot that is not in the crowd, where it changes nothing.
void RecastNavigation::LeaveCrowd(AgentSlot& slot) {
  if (crowd_ && slot.crowdIndex >= 0) crowd_->removeAgent(slot.crowdIndex);
  slot.crowdIndex = -1;
}

NavAgentId RecastNavigation::AddAgent(Vec3 pos, const NavAgentParams& params) {
  uint32_t index = AcquireSlot(slots_, freeSlots_);
  AgentSlot& slot = slots_[index];
  // Everything in a reused slot is reset except the generation, which the returned id has to
  // match.
  uint32_t generation = slot.generation;
  slot = AgentSlot{};
  slot.generation = generation;
  slot.alive = true;
  slot.params = params;
  slot.position = pos;
  // Counted before EnsureCrowd, which compares the count with the crowd's capacity.
  ++aliveCount_;
  bool hadCrowd = crowd_ != nullptr;
  EnsureCrowd();
  // A crowd that was just (re)made has placed every agent already.
  if (hadCrowd && crowd_ && slot.crowdIndex < 0) PlaceInCrowd(slots_[index]);
  return {index, generation};
}

void RecastNavigation::RemoveAgent(NavAgentId id) {
  AgentSlot* slot = Slot(id);
  if (!slot) return;
  LeaveCrowd(*slot);
  slot->alive = false;
  // Raising the generation makes every id of this agent stale at once. The wrap from 4294967295
  // goes to 1, leaving out 0.
  slot->generation = slot->generation + 1 == 0 ? 1 : slot->generation + 1;
  freeSlots_.push_back(id.index);
  --aliveCount_;
}

void RecastNavigation::SetAgentParams(NavAgentId id, const NavAgentParams& params) {
  AgentSlot* slot = Slot(id);
  if (!slot) return;
  slot->params = params;
  // A crowd rebuilt for the larger radius places all agents from their slots, this one with the
  // parameters just stored, so no separate update is needed.
  if (params.radius > crowdMaxRadius_) {
    EnsureCrowd();
    return;
  }
  if (crowd_ && slot->crowdIndex >= 0) {
    dtCrowdAgentParams p = ToCrowdParams(params);
    crowd_->updateAgentParameters(slot->crowdIndex, &p);
  }
}

NavAgentParams RecastNavigation::AgentParams(NavAgentId id) const {
  const AgentSlot* slot = Slot(id);
  return slot ? slot->params : NavAgentParams{};
}

bool RecastNavigation::Warp(NavAgentId id, Vec3 pos) {
  AgentSlot* slot = Slot(id);
  if (!slot) return false;
  // Leaving and joining again drops the crowd's old path and lets PlaceInCrowd snap the new
  // position and renew the request for a kept destination.
  LeaveCrowd(*slot);
  slot->position = pos;
  slot->velocity = {};
  slot->arrived = false;
  slot->warnedOffMesh = false;
  PlaceInCrowd(*slot);
  return slot->crowdIndex >= 0;
}

// False does not always mean the destination was dropped: off the mesh it is stored for later,
// while on the mesh one that does not snap leaves the earlier destination in force.
bool RecastNavigation::SetDestination(NavAgentId id, Vec3 destination) {
  AgentSlot* slot = Slot(id);
  if (!slot) return false;
  if (slot->crowdIndex < 0) {
    if (!slot->warnedOffMesh) {
      Log::Warning("navigation: agent at " + Describe(slot->position) +
                   " is not on the mesh; its destination waits until it is");
      slot->warnedOffMesh = true;
    }
    // Kept for when the agent gets onto a mesh.
    slot->destination = destination;
    slot->arrived = false;
    return false;
  }
  dtPolyRef ref;
  Vec3 target;
  if (!Snap(destination, ref, target)) return false;
  // Compared with the last accepted target, so many tiny moves add up until one counts.
  // Destinations that snap to the same point, such as two places ashore by one stretch of edge,
  // cost no replanning.
  bool changed = !slot->destination || Distance(target, slot->target) > kRetargetEpsilon;
  slot->destination = destination;
  if (!changed) return true;
  slot->target = target;
  slot->arrived = false;
  slot->needsRequest = true;
  // Gives RemainingDistance and the braking a value before the crowd has planned its own path.
  slot->remaining = PlannedDistance(slot->position, target);
  return true;
}

void RecastNavigation::ClearDestination(NavAgentId id) {
  AgentSlot* slot = Slot(id);
  if (!slot) return;
  slot->destination.reset();
  slot->needsRequest = false;
  slot->arrived = false;
  slot->remaining = 0;
  // Without a move target the crowd brings the agent to rest itself.
  if (crowd_ && slot->crowdIndex >= 0) crowd_->resetMoveTarget(slot->crowdIndex);
}

std::optional<Vec3> RecastNavigation::Destination(NavAgentId id) const {
  const AgentSlot* slot = Slot(id);
  return slot ? slot->destination : std::nullopt;
}

void RecastNavigation::SetStopped(NavAgentId id, bool stopped) {
  AgentSlot* slot = Slot(id);
  // Repeating the present state does nothing, so calling this every frame does not restart the
  // path.
  if (!slot || slot->stopped == stopped) return;
  slot->stopped = stopped;
  if (stopped) {
    // Only the crowd forgets the target; the slot keeps its destination, from which the move is
    // requested again on release.
    if (crowd_ && slot->crowdIndex >= 0) crowd_->resetMoveTarget(slot->crowdIndex);
  } else if (slot->destination && !slot->arrived) {
    slot->needsRequest = true;
    slot->sinceRequest = kRetargetInterval;
  }
}

bool RecastNavigation::IsStopped(NavAgentId id) const {
  const AgentSlot* slot = Slot(id);
  return slot && slot->stopped;
}

bool RecastNavigation::IsOnMesh(NavAgentId id) const {
  const AgentSlot* slot = Slot(id);
  return slot && slot->crowdIndex >= 0;
}

float RecastNavigation::RemainingDistance(NavAgentId id) const {
  const AgentSlot* slot = Slot(id);
  // The value stored by the last ReadBack or SetDestination, not measured on call.
  return slot && slot->destination ? slot->remaining : 0.0f;
}

bool RecastNavigation::HasArrived(NavAgentId id) const {
  const AgentSlot* slot = Slot(id);
  return slot && slot->arrived;
}

Vec3 RecastNavigation::Position(NavAgentId id) const {
  const AgentSlot* slot = Slot(id);
  return slot ? slot->position : Vec3{};
}

Vec3 RecastNavigation::Velocity(NavAgentId id) const {
  const AgentSlot* slot = Slot(id);
  return slot ? slot->velocity : Vec3{};
}

float RecastNavigation::Heading(NavAgentId id) const {
  const AgentSlot* slot = Slot(id);
  return slot ? slot->heading : 0.0f;
}

void RecastNavigation::SetHeading(NavAgentId id, float degrees) {
  if (AgentSlot* slot = Slot(id)) slot->heading = WrapDegrees(degrees);
}

// Needs a destination and a place in the crowd, both of which Update checks.
void RecastNavigation::RequestMove(AgentSlot& slot) {
  dtPolyRef ref;
  Vec3 target;
  // Cleared before the snap, so a destination that cannot be snapped is not tried again every
  // frame.
  slot.needsRequest = false;
  slot.sinceRequest = 0;
  if (!Snap(*slot.destination, ref, target)) return;
  slot.target = target;
  float pos[3];
  ToRecast(target, pos);
  crowd_->requestMoveTarget(slot.crowdIndex, ref, pos);
}

float RecastNavigation::PathRemaining(const AgentSlot& slot) const {
  const dtCrowdAgent* ag = crowd_->getAgent(slot.crowdIndex);
  // While the crowd is still planning, its corners follow a rough first guess.
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) return slot.remaining;
  // Adds up the legs: from (0,0,0) by corners (3,0,0) and (3,0,4) to a target at (3,0,10) gives 3
  // + 4 + 6 = 13.
  float sum = 0;
  Vec3 from = slot.position;
  for (int i = 0; i < ag->ncorners; ++i) {
    Vec3 corner = FromRecast(&ag->cornerVerts[i * 3]);
    sum += Distance(from, corner);
    from = corner;
  }
  // The corners cover only the next few turns, or a path still being searched: the rest is
  // counted as the straight line from the last corner.
  return sum + Distance(from, slot.target);
}

float RecastNavigation::PlannedDistance(Vec3 from, Vec3 to) const {
  int ncorners = StraightPath(from, to);
  // Without a path the straight distance stands in. Otherwise pathCorners_ holds three floats for
  // each corner.
  if (ncorners <= 0) return Distance(from, to);
  float sum = 0;
  Vec3 previous = from;
  for (int i = 0; i < ncorners; ++i) {
    Vec3 corner = FromRecast(&pathCorners_[i * 3]);
    sum += Distance(previous, corner);
    previous = corner;
  }
  return sum + Distance(previous, to);
}

// The crowd only slows down within two radii of the goal; a stopping distance needs braking
// that starts early enough for the acceleration to bring the agent to rest in time.
void RecastNavigation::BrakeForStop(AgentSlot& slot) {
  const dtCrowdAgent* ag = crowd_->getAgent(slot.crowdIndex);
  // With 5 left, a stopping distance of 1 and an acceleration of 2, the cap is sqrt(2 * 2 * 4) =
  // 4. The floor of 0.1 keeps the agent creeping over the last bit, where a cap near zero would
  // leave it short of arrival.
  float room = std::max(0.0f, slot.remaining - slot.params.stoppingDistance);
  float cap = std::sqrt(2.0f * slot.params.acceleration * room);
  float speed = std::min(slot.params.speed, std::max(cap, 0.1f));
  if (std::abs(ag->params.maxSpeed - speed) < 1e-3f) return;
  // Starts from the crowd's current parameters so that only the speed changes.
  dtCrowdAgentParams p = ag->params;
  p.maxSpeed = speed;
  crowd_->updateAgentParameters(slot.crowdIndex, &p);
}

void RecastNavigation::ReadBack(AgentSlot& slot, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(slot.crowdIndex);
  slot.position = FromRecast(ag->npos);
  slot.velocity = FromRecast(ag->vel);
  float flatSpeed = std::hypot(slot.velocity.x, slot.velocity.z);
  // At a near standstill the direction of the velocity is noise, so the heading is left as it was.
  if (flatSpeed > 1e-3f) {
    float want = std::atan2(slot.velocity.x, slot.velocity.z) * kRad2Deg;
    // The shorter way round: wanting -170 at heading 170 turns -340 into 20.
    float delta = std::remainder(want - slot.heading, 360.0f);
    float step = slot.params.angularSpeed * dt;
    slot.heading = WrapDegrees(slot.heading + std::clamp(delta, -step, step));
  }
  if (!slot.destination || slot.stopped || slot.arrived) return;
  slot.remaining = PathRemaining(slot);
  // While a request is pending, the crowd may still be following the old target, and its distance
  // must not count as arrival. Once set, arrived lasts until a new target, a warp or a clear.
  if (slot.remaining <= std::max(slot.params.stoppingDistance, kArriveEpsilon) &&
      !slot.needsRequest) {
    slot.arrived = true;
    crowd_->resetMoveTarget(slot.crowdIndex);
  }
}

void RecastNavigation::Update(float dt) {
  // Written this way round, the test turns away NaN as well as zero and negative steps.
  if (!(dt > 0) || !crowd_) return;
  for (AgentSlot& slot : slots_) {
    if (!slot.alive || slot.crowdIndex < 0) continue;
    // Counts on while the agent is idle, so a request after a long rest is due at once.
    slot.sinceRequest += dt;
    if (!slot.destination || slot.stopped) continue;
    const bool chasing = HasCrowdTarget(crowd_->getAgent(slot.crowdIndex));
    // An agent without a crowd target is served right away; one already under way waits out the
    // interval, about 12 frames at 60 a second.
    if (slot.needsRequest && (!chasing || slot.sinceRequest >= kRetargetInterval))
      RequestMove(slot);
    // The speed limit has to be set before the crowd's update for it to hold in this step.
    if (!slot.arrived) BrakeForStop(slot);
  }
  crowd_->update(dt, nullptr);
  // A second pass, because the crowd moves all its agents together in the one call above.
  for (AgentSlot& slot : slots_) {
    if (slot.alive && slot.crowdIndex >= 0) ReadBack(slot, dt);
  }
}

}  // namespace engine::recast
