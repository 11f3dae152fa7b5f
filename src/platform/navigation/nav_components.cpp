/*
 * Connects scene objects to the navigation service: agents forward their calls to its mesh by id,
 * and a surface turns the sources under it into world-space build input. An agent holds system_
 * and a live id only between the Register made in OnEnable and the Unregister made in OnDisable;
 * outside that span its queries answer false, zero or nothing. The service has to be running
 * before agents and surfaces are enabled, because neither tries again by itself. Template values
 * pass through setters that can refuse them with a message.
 */
#include "platform/navigation/nav_components.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/navigation/navigation_system.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"
#include "platform/templates/component_registry.h"

namespace engine {

namespace {

std::string Owner(const Component& c) {
  return "'" + c.GameObject().Name() + "'";
}

Vec3 Abs(Vec3 v) {
  return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// Flattens the forward axis onto the x-z plane and measures it from +z, so forward (1, 0, 0) gives
// 90. A node looking straight up or down has no usable heading and gets 0. Pitch and roll are
// dropped, as the build shapes only take a yaw.
float YawOf(const Node& node) {
  Vec3 f = node.Forward();
  return std::hypot(f.x, f.z) > 1e-4f ? std::atan2(f.x, f.z) * kRad2Deg : 0.0f;
}

}  // namespace

bool NavMeshAgent::SetDestination(Vec3 destination) {
  return system_ && system_->Mesh().SetDestination(id_, destination);
}

std::optional<Vec3> NavMeshAgent::Destination() const {
  return system_ ? system_->Mesh().Destination(id_) : std::nullopt;
}

void NavMeshAgent::ResetPath() {
  if (system_) system_->Mesh().ClearDestination(id_);
}

float NavMeshAgent::RemainingDistance() const {
  return system_ ? system_->Mesh().RemainingDistance(id_) : 0.0f;
}

bool NavMeshAgent::HasArrived() const {
  return system_ && system_->Mesh().HasArrived(id_);
}

Vec3 NavMeshAgent::Velocity() const {
  return system_ ? system_->Mesh().Velocity(id_) : Vec3{};
}

bool NavMeshAgent::IsOnNavMesh() const {
  return system_ && system_->Mesh().IsOnMesh(id_);
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (!system_) return false;
  bool onMesh = system_->Mesh().Warp(id_, position);
  // The mesh may have snapped the position, so the node takes the agent's resulting place and not
  // the argument.
  if (onMesh) Transform().SetPosition(system_->Mesh().Position(id_));
  // Recorded whether or not the warp worked, so that the next PushSettings does not mistake this
  // move for one made by game code and warp again.
  written_ = Transform().Position();
  return onMesh;
}

void NavMeshAgent::OnEnable() {
  // An agent already registered must not be added to the service a second time.
  if (system_) return;
  NavigationSystem* system = NavigationSystem::Current();
  if (!system) {
    Log::Warning("NavMeshAgent on " + Owner(*this) +
                 ": no navigation service is running; it will not move");
    return;
  }
  system->Register(*this);
}

void NavMeshAgent::OnDisable() {
  // OnDestroy also ends up here. Unregister clears system_, so a destroy after a disable does
  // nothing.
  if (system_) system_->Unregister(*this);
}

NavBuildInput NavMeshSurface::CollectSources() {
  NavBuildInput input;
  for (NavMeshSource* src : GameObject().GetComponentsInChildren<NavMeshSource>()) {
    if (!src->Enabled()) continue;
    const Node& node = src->Transform();
    // A mirrored node has a negative scale, which would put an obstacle's minY above its maxY.
    // With size (2, 1, 4) and scale (-3, 1, 1) the result is (6, 1, 4).
    Vec3 size = Abs(Scale(src->size, node.LossyScale()));
    Vec3 center = node.TransformPoint(src->center);
    float yaw = YawOf(node);
    // Shape is not looked at for walkable sources: even one set to Cylinder becomes a rectangle,
    // and its size.y goes unused.
    if (src->kind == NavSourceKind::Walkable) {
      input.surfaces.push_back(NavSurface::Quad(center, {size.x, size.z}, yaw, src->area));
    } else if (src->shape == NavSourceShape::Cylinder) {
      // A size of (2, 3, 4) gives radius 2 and half height 1.5. Yaw is left out because turning a
      // circle changes nothing.
      input.obstacles.push_back(
          NavObstacle::Cylinder(center, std::max(size.x, size.z) * 0.5f, size.y * 0.5f));
    } else {
      input.obstacles.push_back(NavObstacle::Box(center, size * 0.5f, yaw));
    }
  }
  return input;
}

NavBuildResult NavMeshSurface::BuildNavMesh() {
  NavigationSystem* system = NavigationSystem::Current();
  if (!system) {
    NavBuildResult r;
    r.error = "no navigation service is running";
    Log::Error("NavMeshSurface on " + Owner(*this) + ": " + r.error);
    return r;
  }
  // Only the radius and cell size come from the component; the other settings, such as slope limit
  // and snap extents, keep their defaults.
  NavBuildSettings settings = DefaultNavBuildSettings();
  settings.agentRadius = agentRadius;
  settings.cellSize = cellSize;
  NavBuildResult r = system->Mesh().Build(CollectSources(), settings);
  if (!r.ok) Log::Error("NavMeshSurface on " + Owner(*this) + " could not build its mesh");
  return r;
}

void NavMeshSurface::OnEnable() {
  if (buildOnEnable) BuildNavMesh();
}

namespace {

// Makes a setter that returns an empty string on success and the complaint otherwise. A null
// target only checks the value. Zero passes, while -0.5 or a quoted "3" is refused and leaves the
// member untouched.
template <class T>
std::function<std::string(T*, const Json&)> NotNegative(float T::*member) {
  return [member](T* target, const Json& v) -> std::string {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
      return "expected a number not below 0";
    if (target) target->*member = v.get<float>();
    return {};
  };
}

template <class E>
std::function<std::string(NavMeshSource*, const Json&)> OneOf(
    E NavMeshSource::*member, std::initializer_list<std::pair<const char*, E>> names) {
  // The names are copied because the setter outlives this call, while the array behind an
  // initializer_list does not.
  std::vector<std::pair<std::string, E>> table(names.begin(), names.end());
  return [member, table](NavMeshSource* target, const Json& v) -> std::string {
    std::string expected;
    for (const auto& [name, value] : table) {
      if (v.is_string() && v.get<std::string>() == name) {
        if (target) target->*member = value;
        return {};
      }
      // The message grows with each name that fails to match, so a bad kind reports: expected
      // "Walkable" or "Obstacle". Matching is case-sensitive.
      expected += (expected.empty() ? "\"" : " or \"") + name + "\"";
    }
    return "expected " + expected;
  };
}

}  // namespace

void RegisterNavigationComponents() {
  ComponentRegistry& r = ComponentRegistry::Instance();
  r.Register<NavMeshAgent>("NavMeshAgent")
      .Custom("speed", NotNegative(&NavMeshAgent::speed))
      .Custom("angularSpeed", NotNegative(&NavMeshAgent::angularSpeed))
      .Custom("acceleration", NotNegative(&NavMeshAgent::acceleration))
      .Custom("stoppingDistance", NotNegative(&NavMeshAgent::stoppingDistance))
      .Custom("radius", NotNegative(&NavMeshAgent::radius))
      .Custom("height", NotNegative(&NavMeshAgent::height))
      .Field("isStopped", &NavMeshAgent::isStopped);
  r.Register<NavMeshSource>("NavMeshSource")
      .Custom("kind", OneOf(&NavMeshSource::kind, {{"Walkable", NavSourceKind::Walkable},
                                                   {"Obstacle", NavSourceKind::Obstacle}}))
      .Custom("shape", OneOf(&NavMeshSource::shape, {{"Box", NavSourceShape::Box},
                                                     {"Cylinder", NavSourceShape::Cylinder}}))
      .Field("area", &NavMeshSource::area)
      .Field("center", &NavMeshSource::center)
      .Field("size", &NavMeshSource::size);
  r.Register<NavMeshSurface>("NavMeshSurface")
      .Custom("agentRadius", NotNegative(&NavMeshSurface::agentRadius))
      .Custom("cellSize", NotNegative(&NavMeshSurface::cellSize))
      .Field("buildOnEnable", &NavMeshSurface::buildOnEnable);
}

}  // namespace engine
