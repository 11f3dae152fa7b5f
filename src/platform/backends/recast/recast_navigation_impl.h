#pragma once
// The Recast/Detour navigation service. Private to the backend: it holds Detour types.
#include <memory>
#include <optional>
#include <vector>

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/navigation/nav_mesh.h"

namespace engine::recast {

struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct NavQueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

struct AgentSlot {
  uint32_t generation = 1;
  bool alive = false;
  NavAgentParams params;
  Vec3 position;
  Vec3 velocity;
  float heading = 0;
  int crowdIndex = -1;              // -1 while off the mesh
  std::optional<Vec3> destination;  // as asked for
  Vec3 target;                      // the destination snapped onto the mesh
  bool stopped = false;
  bool arrived = false;
  bool needsRequest = false;  // the crowd has not been told the latest destination yet
  float sinceRequest = 0;
  float remaining = 0;
  bool warnedOffMesh = false;
};

class RecastNavigation final : public Navigation {
 public:
  NavBuildResult Build(const NavBuildInput& input, const NavBuildSettings& settings) override;
  bool HasMesh() const override { return mesh_ != nullptr; }
  std::optional<Vec3> NearestPoint(Vec3 pos, float maxDistance,
                                   std::string_view area) const override;
  std::optional<std::vector<Vec3>> FindPath(Vec3 from, Vec3 to) const override;

  NavAgentId AddAgent(Vec3 pos, const NavAgentParams& params) override;
  void RemoveAgent(NavAgentId id) override;
  bool IsAlive(NavAgentId id) const override { return Slot(id) != nullptr; }
  void SetAgentParams(NavAgentId id, const NavAgentParams& params) override;
  NavAgentParams AgentParams(NavAgentId id) const override;
  bool Warp(NavAgentId id, Vec3 pos) override;
  bool SetDestination(NavAgentId id, Vec3 destination) override;
  void ClearDestination(NavAgentId id) override;
  std::optional<Vec3> Destination(NavAgentId id) const override;
  void SetStopped(NavAgentId id, bool stopped) override;
  bool IsStopped(NavAgentId id) const override;
  bool IsOnMesh(NavAgentId id) const override;
  float RemainingDistance(NavAgentId id) const override;
  bool HasArrived(NavAgentId id) const override;
  Vec3 Position(NavAgentId id) const override;
  Vec3 Velocity(NavAgentId id) const override;
  float Heading(NavAgentId id) const override;
  void SetHeading(NavAgentId id, float degrees) override;
  int AgentCount() const override { return aliveCount_; }
  void Update(float dt) override;

 private:
  AgentSlot* Slot(NavAgentId id);
  const AgentSlot* Slot(NavAgentId id) const;
  // Snaps a point onto the mesh within the snap extents, over any area.
  bool Snap(Vec3 pos, dtPolyRef& ref, Vec3& onMesh) const;
  void EnsureCrowd();
  void PlaceInCrowd(AgentSlot& slot);
  void LeaveCrowd(AgentSlot& slot);
  void RequestMove(AgentSlot& slot);
  void BrakeForStop(AgentSlot& slot);
  void ReadBack(AgentSlot& slot, float dt);
  float PathRemaining(const AgentSlot& slot) const;
  // Path length over the mesh, for the estimate before the crowd has planned.
  float PlannedDistance(Vec3 from, Vec3 to) const;
  // The corners from one point to another over the mesh, into pathCorners_ (x, y, z each);
  // their number, or -1 when either end is off the mesh or no path was found.
  int StraightPath(Vec3 from, Vec3 to) const;

  // Destroyed in reverse: the crowd and query go before the mesh they point into.
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  int crowdCapacity_ = 0;
  float crowdMaxRadius_ = 0;
  NavBuildSettings settings_;
  std::vector<AgentSlot> slots_;
  std::vector<uint32_t> freeSlots_;
  int aliveCount_ = 0;
  // Scratch for path queries: bots retarget often, so the buffers are kept, not made per query.
  mutable std::vector<dtPolyRef> pathPolys_;
  mutable std::vector<float> pathCorners_;
};

dtCrowdAgentParams ToCrowdParams(const NavAgentParams& p);

}  // namespace engine::recast
