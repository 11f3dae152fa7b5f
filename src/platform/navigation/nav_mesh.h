#pragma once
// The navigation service: a navigation mesh built from a map's geometry, named areas on it,
// nearest-point and path queries, and a crowd of agents that steer over it. Engine types only;
// the backend keeps its library's types to itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"

namespace engine {

// The area every walkable surface belongs to unless it names another.
inline constexpr std::string_view kDefaultNavArea = "Map";
// Area ids run from 1 to this; 0 means "not walkable" and never names an area.
inline constexpr int kMaxNavAreas = 15;

// Maps area names to the small ids the mesh stores per polygon. "Map" is always id 1; other
// names get the next free id when first registered.
class NavAreaTable {
 public:
  NavAreaTable();
  // The id of the name, registering it when new; nullopt when every id is taken.
  std::optional<int> Register(std::string_view name);
  // The id of a registered name; nullopt when unknown.
  std::optional<int> Find(std::string_view name) const;
  // The name of an id; empty when unregistered.
  std::string Name(int id) const;
  int Count() const { return static_cast<int>(names_.size()); }

 private:
  std::vector<std::string> names_;  // index + 1 is the id
};

// Walkable surface triangles of one area. Winding does not matter; slopes steeper than the
// build's agentMaxSlope are left out.
struct NavSurface {
  std::string area{kDefaultNavArea};
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle

  // A flat rectangle centred on `center`, turned by `yawDegrees` about the vertical axis.
  static NavSurface Quad(Vec3 center, Vec2 size, float yawDegrees = 0,
                         std::string_view area = kDefaultNavArea);
};

// A solid standing on the surfaces (an island, a rock): its convex footprint in the x-z plane,
// from minY to maxY, is cut out of the mesh, and the cut is widened by the agent radius.
struct NavObstacle {
  std::vector<Vec2> footprint;  // (x, z) corners of a convex polygon, either winding
  float minY = -1;
  float maxY = 1;

  // An oriented box: centre, half extents, turned by `yawDegrees` about the vertical axis
  // (heading convention: 0 along +z, 90 along +x).
  static NavObstacle Box(Vec3 center, Vec3 halfExtents, float yawDegrees = 0);
  // An upright cylinder; the polygon is drawn round the circle so it covers all of it.
  static NavObstacle Cylinder(Vec3 center, float radius, float halfHeight, int segments = 16);
};

struct NavBuildInput {
  std::vector<NavSurface> surfaces;
  std::vector<NavObstacle> obstacles;
};

struct NavBuildSettings {
  float cellSize = 0.3f;    // horizontal voxel size
  float cellHeight = 0.2f;  // vertical voxel size
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;  // how far the mesh keeps from obstacles and edges
  float agentMaxClimb = 0.9f;
  float agentMaxSlope = 45.0f;  // degrees
  float regionMinSize = 8;      // cells; smaller islands of mesh are dropped
  float regionMergeSize = 20;   // cells
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;
  float detailSampleDistance = 6.0f;
  float detailSampleMaxError = 1.0f;
  // How far off the mesh an agent's position or destination may lie and still be snapped on.
  Vec3 snapExtents{2.0f, 4.0f, 2.0f};
};
NavBuildSettings DefaultNavBuildSettings();

struct NavBuildResult {
  bool ok = false;
  std::string error;  // why the build failed; empty on success
  int polygonCount = 0;
  explicit operator bool() const { return ok; }
};

// An agent handle: a slot index with a generation, so a removed agent's handle stays dead.
struct NavAgentId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names an agent
  bool IsValid() const { return generation != 0; }
  bool operator==(const NavAgentId&) const = default;
};

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;             // units per second
  float acceleration = 8.0f;      // units per second squared
  float angularSpeed = 120.0f;    // degrees per second the heading may turn
  float stoppingDistance = 0.0f;  // the agent stops this far short of its destination
  bool operator==(const NavAgentParams&) const = default;
};
NavAgentParams DefaultNavAgentParams();

class Navigation {
 public:
  virtual ~Navigation() = default;

  NavAreaTable& Areas() { return areas_; }
  const NavAreaTable& Areas() const { return areas_; }

  // Replaces the mesh. On failure the previous mesh (if any) is kept and the reason is logged
  // and returned. Agents are carried over onto the new mesh.
  virtual NavBuildResult Build(const NavBuildInput& input, const NavBuildSettings& settings) = 0;
  virtual bool HasMesh() const = 0;

  // The nearest point on the mesh within `maxDistance` of `pos`, in the named area only;
  // nullopt when the area is unknown or nothing lies that close.
  virtual std::optional<Vec3> NearestPoint(Vec3 pos, float maxDistance,
                                           std::string_view area) const = 0;
  // The corner points of a path over any area from `from` to `to` (both snapped onto the mesh
  // within the snap extents); nullopt when either end is off the mesh. The path ends at the
  // reachable point nearest `to` when `to` cannot be reached.
  virtual std::optional<std::vector<Vec3>> FindPath(Vec3 from, Vec3 to) const = 0;

  // Agents exist independently of the mesh: an agent added before a mesh exists, or too far
  // from it, waits off the mesh until a build or a Warp puts it on.
  virtual NavAgentId AddAgent(Vec3 pos, const NavAgentParams& params) = 0;
  virtual void RemoveAgent(NavAgentId id) = 0;
  virtual bool IsAlive(NavAgentId id) const = 0;
  virtual void SetAgentParams(NavAgentId id, const NavAgentParams& params) = 0;
  virtual NavAgentParams AgentParams(NavAgentId id) const = 0;
  // Moves the agent to `pos` at once, dropping its path (the destination is kept).
  virtual bool Warp(NavAgentId id, Vec3 pos) = 0;
  // False when the destination is not near the mesh or the agent is not on it.
  virtual bool SetDestination(NavAgentId id, Vec3 destination) = 0;
  virtual void ClearDestination(NavAgentId id) = 0;
  virtual std::optional<Vec3> Destination(NavAgentId id) const = 0;
  // A stopped agent brakes and holds its place; resuming picks the destination up again.
  virtual void SetStopped(NavAgentId id, bool stopped) = 0;
  virtual bool IsStopped(NavAgentId id) const = 0;
  virtual bool IsOnMesh(NavAgentId id) const = 0;
  // Path distance left to the destination; 0 with no destination.
  virtual float RemainingDistance(NavAgentId id) const = 0;
  // True once the agent came within its stopping distance of the destination.
  virtual bool HasArrived(NavAgentId id) const = 0;
  virtual Vec3 Position(NavAgentId id) const = 0;
  virtual Vec3 Velocity(NavAgentId id) const = 0;
  // Degrees about the vertical axis, 0 along +z; turns toward the velocity at angularSpeed.
  virtual float Heading(NavAgentId id) const = 0;
  virtual void SetHeading(NavAgentId id, float degrees) = 0;
  virtual int AgentCount() const = 0;

  // Moves every agent on by dt seconds.
  virtual void Update(float dt) = 0;

 private:
  NavAreaTable areas_;
};

}  // namespace engine
