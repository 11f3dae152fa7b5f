#pragma once
// Scene components of the navigation service:
// - NavMeshAgent steers its object over the mesh (the navigation system moves it each frame);
// - NavMeshSource marks an object as walkable water or as an obstacle cut out of the mesh;
// - NavMeshSurface, on a map's root, builds the mesh from the sources under it when enabled.
#include <optional>
#include <string>

#include "platform/navigation/nav_mesh.h"
#include "platform/scene/component.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  // Read by the navigation system every frame, so templates and game code may set them freely.
  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  // A stopped agent brakes and holds its place; clearing it resumes the way to the destination.
  bool isStopped = false;

  // False when the destination is not near the mesh or the agent is not on it.
  bool SetDestination(Vec3 destination);
  std::optional<Vec3> Destination() const;
  void ResetPath();
  // Path distance left to the destination; 0 with none.
  float RemainingDistance() const;
  bool HasArrived() const;
  Vec3 Velocity() const;
  bool IsOnNavMesh() const;
  // Puts the agent (and its node) at a place on the mesh at once.
  bool Warp(Vec3 position);
  // The agent in the navigation service; invalid while no service holds it.
  NavAgentId AgentId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  friend class NavigationSystem;
  NavigationSystem* system_ = nullptr;
  NavAgentId id_;
  Vec3 written_;  // the node position the system last wrote, to notice outside moves
  NavAgentParams pushed_;
};

enum class NavSourceKind { Walkable, Obstacle };
enum class NavSourceShape { Box, Cylinder };

class NavMeshSource : public Component {
 public:
  NavSourceKind kind = NavSourceKind::Walkable;
  // Walkable sources are flat rectangles of size.x by size.z; obstacles are boxes, or
  // cylinders of diameter max(size.x, size.z), size.y high. Scaled and turned with the node.
  NavSourceShape shape = NavSourceShape::Box;
  std::string area{kDefaultNavArea};
  Vec3 center;  // local offset
  Vec3 size = Vec3::One();
};

class NavMeshSurface : public Component {
 public:
  float agentRadius = 0.5f;
  float cellSize = 0.3f;
  bool buildOnEnable = true;

  // Collects the active sources under this object (itself included) and rebuilds the mesh.
  NavBuildResult BuildNavMesh();
  // What BuildNavMesh hands the service, in world coordinates.
  NavBuildInput CollectSources();

  void OnEnable() override;
};

// Makes the three components known to object templates under their class names.
void RegisterNavigationComponents();

}  // namespace engine
