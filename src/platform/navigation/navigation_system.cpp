/*
 * Keeps scene nodes and the navigation crowd in step. Each frame runs in three passes: component
 * settings and outside moves go to the service, the crowd advances, then positions and headings go
 * back to the nodes. Each agent's pushed_ and written_ hold what was last exchanged, and
 * differences from them reveal changes made by game code. The agents_ list does not own its
 * components, so they must unregister before they die.
 */
#include "platform/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/navigation/nav_components.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

namespace engine {

namespace {

NavAgentParams ParamsOf(const NavMeshAgent& a) {
  NavAgentParams p;
  p.radius = a.radius;
  p.height = a.height;
  p.speed = a.speed;
  p.acceleration = a.acceleration;
  p.angularSpeed = a.angularSpeed;
  p.stoppingDistance = a.stoppingDistance;
  return p;
}

float HeadingOf(const Node& node) {
  Vec3 f = node.Forward();
  return std::hypot(f.x, f.z) > 1e-4f ? std::atan2(f.x, f.z) * kRad2Deg : 0.0f;
}

// Moves smaller than this are the float noise of writing through parent transforms.
constexpr float kMovedEpsilon = 1e-4f;
// Below this horizontal speed WriteBack leaves the node's rotation alone.
constexpr float kTurningSpeed = 0.05f;

}  // namespace

NavigationSystem::NavigationSystem(std::unique_ptr<Navigation> navigation)
    : navigation_(std::move(navigation)) {}

NavigationSystem::~NavigationSystem() {
  // Components may outlive the service. Clearing their pointers keeps a later OnDisable from
  // calling into a destroyed system.
  for (NavMeshAgent* a : agents_) {
    a->system_ = nullptr;
    a->id_ = {};
  }
}

NavigationSystem& NavigationSystem::Install(Engine& engine,
                                            std::unique_ptr<Navigation> navigation) {
  auto system = std::make_unique<NavigationSystem>(std::move(navigation));
  // Taken before the move, which leaves the unique_ptr empty; the object itself stays at the same
  // address.
  NavigationSystem& ref = *system;
  engine.Provide<NavigationSystem>(std::move(system));
  engine.AddSystem(&ref);
  return ref;
}

NavigationSystem* NavigationSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().Get<NavigationSystem>() : nullptr;
}

std::optional<Vec3> NavigationSystem::NearestPoint(Vec3 pos, float maxDistance,
                                                   std::string_view area) {
  NavigationSystem* s = Current();
  return s ? s->Mesh().NearestPoint(pos, maxDistance, area) : std::nullopt;
}

void NavigationSystem::Register(NavMeshAgent& agent) {
  Node& node = agent.Transform();
  agent.system_ = this;
  // Remembers the parameters handed to AddAgent, so the first PushSettings sends them again only
  // if they have changed.
  agent.pushed_ = ParamsOf(agent);
  agent.id_ = navigation_->AddAgent(node.Position(), agent.pushed_);
  navigation_->SetHeading(agent.id_, HeadingOf(node));
  navigation_->SetStopped(agent.id_, agent.isStopped);
  // Like any agent placed in the world, it stands on the mesh from the start.
  if (navigation_->IsOnMesh(agent.id_)) node.SetPosition(navigation_->Position(agent.id_));
  // Read back from the node and not from the agent, since a write through parent transforms can
  // come back slightly different.
  agent.written_ = node.Position();
  agents_.push_back(&agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
  // The id is needed here, so it is cleared only after the service has dropped the agent.
  navigation_->RemoveAgent(agent.id_);
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
  agent.system_ = nullptr;
  agent.id_ = {};
}

void NavigationSystem::PushSettings(NavMeshAgent& agent) {
  NavAgentParams params = ParamsOf(agent);
  if (!(params == agent.pushed_)) {
    navigation_->SetAgentParams(agent.id_, params);
    agent.pushed_ = params;
  }
  if (navigation_->IsStopped(agent.id_) != agent.isStopped)
    navigation_->SetStopped(agent.id_, agent.isStopped);
  // Game code placed the object somewhere (a pooled bot put at its island): follow it there.
  Node& node = agent.Transform();
  // Compared with the last recorded position, not the agent's own, so an agent waiting off the
  // mesh is not warped every frame. A shift of 0.00005 is ignored; one of 0.01 triggers a warp.
  if (Distance(node.Position(), agent.written_) > kMovedEpsilon) {
    navigation_->Warp(agent.id_, node.Position());
    if (navigation_->IsOnMesh(agent.id_)) node.SetPosition(navigation_->Position(agent.id_));
    // Updated even if the warp found no mesh. The node then stays where game code put it, and the
    // warp is not repeated until it moves again.
    agent.written_ = node.Position();
  }
}

void NavigationSystem::WriteBack(NavMeshAgent& agent) {
  // Off the mesh the node is left to game code.
  if (!navigation_->IsOnMesh(agent.id_)) return;
  Node& node = agent.Transform();
  node.SetPosition(navigation_->Position(agent.id_));
  Vec3 v = navigation_->Velocity(agent.id_);
  // A nearly still agent keeps its rotation, so game code can turn it by hand. Once it moves, the
  // heading replaces the whole rotation, including pitch and roll.
  if (std::hypot(v.x, v.z) > kTurningSpeed)
    node.SetRotation(Quat::Euler(0, navigation_->Heading(agent.id_), 0));
  agent.written_ = node.Position();
}

void NavigationSystem::OnFrameUpdate(float dt, float /*unscaledDt*/) {
  // Pushing before Update lets new settings and placements count in this frame's step. Writing
  // back first would overwrite outside moves before they were noticed.
  for (NavMeshAgent* a : agents_) PushSettings(*a);
  navigation_->Update(dt);
  for (NavMeshAgent* a : agents_) WriteBack(*a);
}

}  // namespace engine
