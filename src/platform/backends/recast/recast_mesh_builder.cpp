/*
 * Turns walkable surfaces and obstacle footprints into the data for a single Detour mesh tile.
 * BuildMeshData checks settings and obstacles, gathers the surfaces into one triangle list with an
 * area per triangle, then runs the Recast steps, each on the result of those before: heightfield,
 * filters, compact heightfield, obstacle cuts, erosion, regions, contours, polygons and detail
 * heights. The first failure ends the build with a text in the result's error, to which a failing
 * Recast step adds the last error it logged. Area names are registered in the caller's table along
 * the way, and nothing here takes them back after a failure.
 */
#include "platform/backends/recast/recast_mesh_builder.h"

#include <cmath>
#include <memory>
#include <vector>

#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "platform/backends/recast/recast_convert.h"

namespace engine::recast {

namespace {

// Recast reports its own failures through the context; keep the last one so the build result
// can say more than "failed".
class BuildContext : public rcContext {
 public:
  // Passing true switches logging on; without it Recast would not call doLog.
  BuildContext() : rcContext(true) {}
  std::string lastError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) lastError.assign(msg, len);
  }
};

// Recast's objects come from its own allocators and must go back through the matching free
// functions. These deleters let unique_ptr do that on every early return.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Fail(std::string text) {
  return "navigation build: " + text;
}

// Gives the first complaint, or an empty text when all is well. It has to run first, as the cell
// sizes are divisors later on.
std::string CheckSettings(const NavBuildSettings& s) {
  // The isfinite test is there for infinity, which would pass v > 0.
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0; };
  if (!positive(s.cellSize)) return Fail("cellSize must be positive");
  if (!positive(s.cellHeight)) return Fail("cellHeight must be positive");
  if (!positive(s.agentHeight)) return Fail("agentHeight must be positive");
  if (!nonNegative(s.agentRadius)) return Fail("agentRadius must not be negative");
  if (!nonNegative(s.agentMaxClimb)) return Fail("agentMaxClimb must not be negative");
  // Put as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(s.agentMaxSlope > 0 && s.agentMaxSlope < 90))
    return Fail("agentMaxSlope must lie between 0 and 90 degrees");
  if (!nonNegative(s.regionMinSize) || !nonNegative(s.regionMergeSize))
    return Fail("region sizes must not be negative");
  if (!nonNegative(s.edgeMaxLength) || !nonNegative(s.edgeMaxError))
    return Fail("edge limits must not be negative");
  if (!nonNegative(s.detailSampleDistance) || !nonNegative(s.detailSampleMaxError))
    return Fail("detail sampling must not be negative");
  return {};
}

std::string CheckObstacle(const NavObstacle& o, size_t index) {
  std::string where = "obstacle " + std::to_string(index) + " ";
  size_t n = o.footprint.size();
  if (n < 3) return Fail(where + "needs at least 3 footprint corners");
  if (!std::isfinite(o.minY) || !std::isfinite(o.maxY) || o.minY > o.maxY)
    return Fail(where + "has an empty or invalid height range");
  float sign = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = o.footprint[i], b = o.footprint[(i + 1) % n], c = o.footprint[(i + 2) % n];
    if (!std::isfinite(a.x) || !std::isfinite(a.y))
      return Fail(where + "has a corner that is not a number");
    // The turn from one edge to the next. A convex outline turns the same way throughout, in
    // either direction: the unit square gives 1 at each corner, or -1 when listed backwards.
    // Corners in a straight line give 0 and are passed over.
    float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (cross == 0) continue;
    if (sign == 0) sign = cross;
    if ((cross > 0) != (sign > 0)) return Fail(where + "footprint is not convex");
  }
  // No turn anywhere means all corners lie on one line.
  if (sign == 0) return Fail(where + "footprint has no area");
  return {};
}

// Flattened triangle soup with one Recast area per triangle (0 where too steep).
struct Soup {
  // Three floats to a vertex and three indices to a triangle; areas has one entry per triangle, so
  // its size is the triangle count.
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  int walkable = 0;
};

std::string CollectSurfaces(const NavBuildInput& input, const NavBuildSettings& settings,
                            NavAreaTable& table, Soup& soup) {
  // The upward part of a unit normal is the cosine of the slope: a limit of 45 degrees gives about
  // 0.71, so a slope of 30 (0.87) passes and one of 60 (0.5) does not.
  const float minUp = std::cos(settings.agentMaxSlope * kDeg2Rad);
  for (size_t si = 0; si < input.surfaces.size(); ++si) {
    const NavSurface& s = input.surfaces[si];
    std::string where = "surface " + std::to_string(si) + " ";
    auto area = table.Register(s.area);
    if (!area) {
      return Fail(where + "names area \"" + s.area + "\", but " +
                  (s.area.empty() ? std::string("an area needs a name")
                                  : "all " + std::to_string(kMaxNavAreas) + " areas are taken"));
    }
    if (s.indices.size() % 3 != 0) return Fail(where + "has an index count not divisible by 3");
    for (Vec3 v : s.vertices) {
      if (!Finite(v)) return Fail(where + "has a vertex that is not a number");
    }
    // Indices count within their own surface, so the base is taken before its vertices are added:
    // after 4 earlier vertices, local index 2 becomes 6.
    const int base = static_cast<int>(soup.verts.size() / 3);
    for (Vec3 v : s.vertices) {
      soup.verts.insert(soup.verts.end(), {v.x, v.y, v.z});
    }
    for (size_t t = 0; t < s.indices.size(); t += 3) {
      int i[3] = {s.indices[t], s.indices[t + 1], s.indices[t + 2]};
      for (int k : i) {
        if (k < 0 || k >= static_cast<int>(s.vertices.size()))
          return Fail(where + "has index " + std::to_string(k) + " out of range");
      }
      Vec3 a = s.vertices[i[0]], b = s.vertices[i[1]], c = s.vertices[i[2]];
      Vec3 normal = Cross(b - a, c - a);  // Recast's own orientation
      // Recast wants triangles facing up; surfaces handed to us are walkable by intent.
      if (normal.y < 0) {
        // Swapping two corners turns the winding over, so the stored triangle agrees with the
        // flipped normal.
        std::swap(i[1], i[2]);
        normal = -normal;
      }
      float len = normal.Length();
      // A triangle without area has no normal to scale; testing the length first avoids a division
      // by zero and leaves it unwalkable.
      bool walkable = len > 0 && normal.y / len > minUp;
      soup.tris.insert(soup.tris.end(), {base + i[0], base + i[1], base + i[2]});
      // Steep triangles stay in the list, so they are still rasterised and can stand in the way of
      // walkable ground.
      soup.areas.push_back(walkable ? static_cast<unsigned char>(*area) : RC_NULL_AREA);
      soup.walkable += walkable ? 1 : 0;
    }
  }
  return {};
}

}  // namespace

MeshData BuildMeshData(const NavBuildInput& input, const NavBuildSettings& settings,
                       NavAreaTable& areas) {
  MeshData out;
  if (std::string e = CheckSettings(settings); !e.empty()) return out.error = e, out;
  for (size_t i = 0; i < input.obstacles.size(); ++i) {
    if (std::string e = CheckObstacle(input.obstacles[i], i); !e.empty()) return out.error = e, out;
  }
  Soup soup;
  if (std::string e = CollectSurfaces(input, settings, areas, soup); !e.empty())
    return out.error = e, out;
  if (soup.walkable == 0) return out.error = Fail("no walkable triangles"), out;

  const int nverts = static_cast<int>(soup.verts.size() / 3);
  const int ntris = static_cast<int>(soup.areas.size());
  float bmin[3], bmax[3];
  // The bounds cover all vertices, those of unwalkable triangles included.
  rcCalcBounds(soup.verts.data(), nverts, bmin, bmax);
  int width = 0, height = 0;
  rcCalcGridSize(bmin, bmax, settings.cellSize, &width, &height);
  // Poly mesh vertices are 16-bit cell coordinates and span heights 13-bit cell counts.
  constexpr double kMaxCellsPerSide = 16000;
  // Large in both directions is refused even within the limit per side: 8000 x 8000 is 64 million
  // cells and fits under about 67 million, 16000 x 16000 does not. The product is taken in double
  // because it could overflow an int.
  constexpr double kMaxCells = 64.0 * 1024 * 1024;
  // The limit of 4000 lies well below the 8191 that 13 bits can hold, which leaves room for the
  // height added to bmax further down.
  const double spanCells = (bmax[1] - bmin[1]) / settings.cellHeight;
  if (width < 1 || height < 1)
    return out.error = Fail("the walkable surfaces have no horizontal extent"), out;
  if (width > kMaxCellsPerSide || height > kMaxCellsPerSide ||
      double(width) * double(height) > kMaxCells || spanCells > 4000) {
    return out.error =
               Fail("the surfaces span " + std::to_string(width) + " x " + std::to_string(height) +
                    " cells, too many for one mesh; raise cellSize or cellHeight"),
           out;
  }

  // Height and radius round up and climb rounds down, so the mesh never promises more than the
  // agent can do. With a cell height of 0.3, a height of 2 becomes 7 cells and a climb of 0.5
  // becomes 1.
  const int walkableHeight =
      static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight));
  const int walkableClimb =
      static_cast<int>(std::floor(settings.agentMaxClimb / settings.cellHeight));
  const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
  // Room above the top surface so agents standing there are not cut off by the bounds.
  bmax[1] += settings.agentHeight;

  BuildContext ctx;
  // Reads the last logged error when called, so it belongs directly after the failing step.
  auto recastFail = [&](const char* step) {
    out.error = Fail(std::string(step) + " failed" +
                     (ctx.lastError.empty() ? std::string() : ": " + ctx.lastError));
    return out;
  };

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, settings.cellSize,
                                     settings.cellHeight))
    return recastFail("heightfield");
  // Surfaces that meet in one column within walkableClimb cells are merged, and the higher area id
  // wins there.
  if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nverts, soup.tris.data(), soup.areas.data(),
                            ntris, *solid, walkableClimb))
    return recastFail("rasterising");
  // Makes low bumps walkable when they rise from walkable ground by no more than the climb. It
  // runs first so that the spans it adds still have to pass the ledge and headroom filters.
  rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf))
    return recastFail("compact heightfield");
  // The compact form replaces it from here on, so its memory is given back before the later steps
  // allocate theirs.
  solid.reset();

  // Surfaces are rasterised, not solids: without this the sea under an island stays walkable.
  // Cutting before eroding keeps the mesh an agent radius away from the footprint.
  for (const NavObstacle& o : input.obstacles) {
    std::vector<float> verts;
    // The footprint is flat, so the y given here plays no part; the height range comes from minY
    // and maxY.
    for (Vec2 p : o.footprint) verts.insert(verts.end(), {p.x, 0.0f, p.y});
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(o.footprint.size()), o.minY, o.maxY,
                         RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf)) return recastFail("eroding");
  // The region step grows its regions from these distances to the border, so they must be computed
  // after the cuts and the erosion.
  if (!rcBuildDistanceField(&ctx, *chf)) return recastFail("distance field");
  // Sizes are sides of a square counted in cells, while Recast wants areas: a minimum size of 8
  // means 64 cells.
  const int minArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
  const int mergeArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
  if (!rcBuildRegions(&ctx, *chf, 0, minArea, mergeArea)) return recastFail("regions");

  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  // From world length to cells: 12 at a cell size of 0.25 gives 48. A result of 0 turns the
  // splitting of long edges off.
  const int maxEdge = static_cast<int>(settings.edgeMaxLength / settings.cellSize);
  if (!cset || !rcBuildContours(&ctx, *chf, settings.edgeMaxError, maxEdge, *cset))
    return recastFail("contours");
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  // Detour accepts no polygons with more corners than this, so Recast must not merge them further.
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, DT_VERTS_PER_POLYGON, *pmesh))
    return recastFail("polygon mesh");
  // Recast reports success even for a mesh without polygons, so this case needs its own test.
  if (pmesh->npolys == 0)
    return out.error = Fail("nothing walkable is left once obstacles and edges are cut out"), out;

  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  // Sample distances below 0.9 cells become 0, which turns off the extra height samples; larger
  // ones are scaled to world units.
  const float sampleDist =
      settings.detailSampleDistance < 0.9f ? 0 : settings.cellSize * settings.detailSampleDistance;
  const float sampleError = settings.cellHeight * settings.detailSampleMaxError;
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, sampleDist, sampleError, *dmesh))
    return recastFail("detail mesh");

  // Recast leaves the flags at 0, and a polygon without any flag passes no Detour filter.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = AreaFlag(pmesh->areas[i]);
  // Rasterising rounds span tops up by up to one cell, so the lowest surface (the bounds start
  // at it) would float a whole cell high: lower the mesh by that cell.
  pmesh->bmin[1] -= settings.cellHeight;
  // Polygon vertices are cell counts from bmin and move with the bounds, but detail vertices hold
  // world heights and have to be lowered one by one.
  pmesh->bmax[1] -= settings.cellHeight;
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= settings.cellHeight;

  // Fields not set below stay zero, which means no off-mesh links and tile 0, 0. The pointers lead
  // into pmesh and dmesh, so both must live until Detour has copied them.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts Recast was given above.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = settings.cellSize;
  params.ch = settings.cellHeight;
  // The tree lets Detour find polygons near a point without going through the whole tile.
  params.buildBvTree = true;
  // Detour allocates the block itself, so it has to be released with dtFree, by its owner or by a
  // mesh that has taken it over.
  if (!dtCreateNavMeshData(&params, &out.data, &out.size))
    return out.error = Fail("the polygon mesh is too large for one tile"), out;
  out.polygonCount = pmesh->npolys;
  return out;
}

}  // namespace engine::recast
