// Building the mesh and querying it.
#include <cmath>

#include "DetourNavMeshBuilder.h"
#include "platform/backends/recast/recast_convert.h"
#include "platform/backends/recast/recast_mesh_builder.h"
#include "platform/backends/recast/recast_navigation_impl.h"
#include "platform/log/log.h"
#include "platform/navigation/recast_navigation.h"

namespace engine {

std::unique_ptr<Navigation> CreateRecastNavigation() {
  return std::make_unique<recast::RecastNavigation>();
}

namespace recast {

namespace {
// Size of the node pool for one search. In Detour a search that uses it up still succeeds, but
// ends with a partial path.
constexpr int kQueryNodes = 4096;
// Sizes both path buffers: 512 polygons, and 512 corners at three floats each, so 1536 floats. A
// longer route is cut at its 512th polygon and then handled as a partial path.
constexpr int kMaxPathPolys = 512;
}  // namespace

// The new mesh and query are made in locals and replace the members only once both work, so a
// failed rebuild leaves the old mesh in use.
NavBuildResult RecastNavigation::Build(const NavBuildInput& input,
                                       const NavBuildSettings& settings) {
  NavBuildResult result;
  const NavAreaTable areasBefore = Areas();
  MeshData data = BuildMeshData(input, settings, Areas());
  auto fail = [&](std::string error) {
    // A failed build leaves no trace, not even the area names it met.
    Areas() = areasBefore;
    Log::Error(error);
    result.error = std::move(error);
    return result;
  };
  if (!data.data) return fail(data.error);

  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
  // The flag hands the buffer to the mesh once init succeeds. Until then it is still ours, hence
  // the dtFree below; afterwards a failing query must not free it, because the mesh's deleter
  // does.
  if (!mesh || dtStatusFailed(mesh->init(data.data, data.size, DT_TILE_FREE_DATA))) {
    dtFree(data.data);
    return fail("navigation build: the mesh data was rejected");
  }
  std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)))
    return fail("navigation build: the mesh query could not start");

  // These indices belong to the old crowd, which goes next. The old query is then replaced before
  // the old mesh, so neither outlives the mesh it points into.
  for (AgentSlot& slot : slots_) slot.crowdIndex = -1;
  crowd_.reset();
  query_ = std::move(query);
  mesh_ = std::move(mesh);
  settings_ = settings;
  EnsureCrowd();

  result.ok = true;
  result.polygonCount = data.polygonCount;
  Log::Info("navigation: built a mesh of " + std::to_string(data.polygonCount) + " polygons");
  return result;
}

bool RecastNavigation::Snap(Vec3 pos, dtPolyRef& ref, Vec3& onMesh) const {
  if (!query_) return false;
  dtQueryFilter filter;
  float center[3], extents[3], nearest[3];
  ToRecast(pos, center);
  ToRecast(settings_.snapExtents, extents);
  ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref)
    return false;
  onMesh = FromRecast(nearest);
  return true;
}

std::optional<Vec3> RecastNavigation::NearestPoint(Vec3 pos, float maxDistance,
                                                   std::string_view area) const {
  // Written as a negation so that NaN is refused along with negative distances; infinity falls to
  // the last test.
  if (!query_ || !(maxDistance >= 0) || !std::isfinite(maxDistance)) return std::nullopt;
  auto areaId = Areas().Find(area);
  if (!areaId) return std::nullopt;
  dtQueryFilter filter;
  filter.setIncludeFlags(AreaFlag(*areaId));
  float center[3], nearest[3];
  float extents[3] = {maxDistance, maxDistance, maxDistance};
  ToRecast(pos, center);
  dtPolyRef ref = 0;
  // Success with a zero reference means nothing was found, and the search box reaches further
  // than the distance asked for in its corners.
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, nearest)) || !ref)
    return std::nullopt;
  Vec3 point = FromRecast(nearest);
  // With a limit of 2, a point 2 away along two axes lies inside the box but about 2.83 from
  // `pos`, so it is dropped.
  if (Distance(point, pos) > maxDistance) return std::nullopt;
  return point;
}

// The corners last only until the next call overwrites them. This const method writes shared
// scratch, so calls on one service must not overlap.
int RecastNavigation::StraightPath(Vec3 from, Vec3 to) const {
  dtPolyRef startRef, endRef;
  Vec3 start, end;
  if (!Snap(from, startRef, start) || !Snap(to, endRef, end)) return -1;
  dtQueryFilter filter;
  float s[3], e[3];
  ToRecast(start, s);
  ToRecast(end, e);
  pathPolys_.resize(kMaxPathPolys);
  pathCorners_.resize(kMaxPathPolys * 3);
  int npolys = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, s, e, &filter, pathPolys_.data(), &npolys,
                                      kMaxPathPolys)) ||
      npolys == 0)
    return -1;
  // A partial path ends short of the goal: aim the corners at the nearest point of its last poly.
  if (pathPolys_[npolys - 1] != endRef)
    query_->closestPointOnPoly(pathPolys_[npolys - 1], e, e, nullptr);
  int ncorners = 0;
  if (dtStatusFailed(query_->findStraightPath(s, e, pathPolys_.data(), npolys, pathCorners_.data(),
                                              nullptr, nullptr, &ncorners, kMaxPathPolys)))
    return -1;
  return ncorners;
}

std::optional<std::vector<Vec3>> RecastNavigation::FindPath(Vec3 from, Vec3 to) const {
  int ncorners = StraightPath(from, to);
  if (ncorners < 0) return std::nullopt;
  std::vector<Vec3> path;
  path.reserve(static_cast<size_t>(ncorners));
  // Copied out of the scratch, so the result outlives later queries. Corner 2, for example, starts
  // at float 6.
  for (int i = 0; i < ncorners; ++i) path.push_back(FromRecast(&pathCorners_[i * 3]));
  return path;
}

}  // namespace recast
}  // namespace engine
