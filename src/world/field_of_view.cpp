/*
 * Sweeps rays across the view angle, gathering targets and outline points in one pass. Sweep
 * clears the previous results, calls ViewCast for each heading, and lets FindEdge refine the
 * outline where neighbouring rays disagree. BuildMesh then turns the points into the fan, and the
 * listeners run last, when visibleTargets is complete. Start supplies the mesh; a sweep before it
 * still gathers targets and calls the listeners.
 */
#include "world/field_of_view.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

namespace {

// Headings are measured from +z towards +x: 0 gives (0, 0, 1) and 90 gives (1, 0, 0).
engine::Vec3 Direction(float degrees) {
  float r = degrees * engine::kDeg2Rad;
  return {std::sin(r), 0.0f, std::cos(r)};
}

bool IsZero(engine::Vec3 v) {
  return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

}  // namespace

void FieldOfView::AddCatchAction(const void* owner, std::function<void()> action) {
  catchActions_.push_back({owner, std::move(action)});
}

void FieldOfView::RemoveCatchAction(const void* owner) {
  if (dispatching_) {
    // Taken off while the callbacks run: silenced now, dropped once the walk is over.
    for (Listener& l : catchActions_)
      if (l.owner == owner) l.action = nullptr;
    return;
  }
  std::erase_if(catchActions_, [owner](const Listener& l) { return l.owner == owner; });
}

float FieldOfView::Heading() const {
  engine::Vec3 f = Transform().Forward();
  if (std::hypot(f.x, f.z) < 1e-6f) return 0.0f;
  return std::atan2(f.x, f.z) * engine::kRad2Deg;
}

engine::Vec3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegrees += Heading();
  return Direction(angleInDegrees);
}

void FieldOfView::Start() {
  if (!viewMeshFilter) {
    viewMeshFilter = GameObject().GetComponent<engine::MeshRenderer>();
    if (!viewMeshFilter) viewMeshFilter = GameObject().AddComponent<engine::MeshRenderer>();
  }
  viewMesh = std::make_shared<engine::Mesh>();
  viewMeshFilter->SetMesh(viewMesh);
}

// Adds to visibleTargets without duplicates, since neighbouring rays often pass through the same
// target.
void FieldOfView::CollectTargets(engine::Vec3 origin, engine::Vec3 dir, float length) {
  if (length <= 0.0f || targetMask == 0) return;
  engine::Physics::RaycastAll(origin, dir, length, targetMask, true, hits_);
  for (const engine::RaycastHit& h : hits_) {
    if (!h.transform) continue;
    if (std::find(visibleTargets.begin(), visibleTargets.end(), h.transform) ==
        visibleTargets.end())
      visibleTargets.push_back(h.transform);
  }
}

ViewCastInfo FieldOfView::ViewCast(float globalAngle) {
  engine::Vec3 dir = Direction(globalAngle);
  engine::Vec3 origin = Transform().Position();
  std::optional<engine::RaycastHit> hit;
  if (obstacleMask != 0)
    hit = engine::Physics::Raycast(origin, dir, viewRadius, obstacleMask, true);
  if (hit) {
    // The ray for targets ends at the obstacle, so nothing behind it is collected.
    CollectTargets(origin, dir, hit->distance);
    return {true, hit->point, hit->distance, globalAngle};
  }
  CollectTargets(origin, dir, viewRadius);
  return {false, origin + dir * viewRadius, viewRadius, globalAngle};
}

// Halves the angle between two differing rays to close in on an obstacle's edge. With rays 3
// degrees apart, 4 rounds narrow the gap to 0.1875 degrees. A side that no trial ray fell on keeps
// its zero point, which Sweep leaves out.
EdgeInfo FieldOfView::FindEdge(const ViewCastInfo& minCast, const ViewCastInfo& maxCast) {
  float minAngle = minCast.angle;
  float maxAngle = maxCast.angle;
  EdgeInfo edge;
  for (int i = 0; i < edgeResolveIterations; ++i) {
    float angle = (minAngle + maxAngle) / 2;
    ViewCastInfo cast = ViewCast(angle);
    bool sameSide = cast.hit == minCast.hit && std::abs(minCast.dst - cast.dst) <= edgeDstThreshold;
    if (sameSide) {
      minAngle = angle;
      edge.pointA = cast.point;
    } else {
      maxAngle = angle;
      edge.pointB = cast.point;
    }
  }
  return edge;
}

// Casts one ray more than there are steps, so both borders are covered: 90 degrees in 30 steps
// means 31 rays, 3 degrees apart, from 45 left of the heading to 45 right.
void FieldOfView::Sweep() {
  visibleTargets.clear();
  viewPoints_.clear();
  int steps = std::max(1, rayCount);
  float step = viewAngle / static_cast<float>(steps);
  float start = Heading() - viewAngle / 2;
  ViewCastInfo previous;
  for (int i = 0; i <= steps; ++i) {
    ViewCastInfo current = ViewCast(start + step * static_cast<float>(i));
    if (i > 0) {
      bool edgeExceeded = std::abs(previous.dst - current.dst) > edgeDstThreshold;
      // An edge lies between a hit and a miss, or between two hits whose distances differ by more
      // than the threshold, as with one obstacle in front of another.
      if (previous.hit != current.hit || (previous.hit && current.hit && edgeExceeded)) {
        EdgeInfo edge = FindEdge(previous, current);
        if (!IsZero(edge.pointA)) viewPoints_.push_back(edge.pointA);
        if (!IsZero(edge.pointB)) viewPoints_.push_back(edge.pointB);
      }
    }
    viewPoints_.push_back(current.point);
    previous = current;
  }
  BuildMesh();
  dispatching_ = true;
  // By index, each callback copied out first: one may add another while it runs, which can
  // move the list.
  for (size_t i = 0; i < catchActions_.size(); ++i)
    if (std::function<void()> action = catchActions_[i].action) action();
  dispatching_ = false;
  std::erase_if(catchActions_, [](const Listener& l) { return !l.action; });
}

// Vertex 0 is the node itself and the sweep points follow in local space, pushed forward by
// maskCutawayDst. Three points give 4 vertices and the triangles 0, 1, 2 and 0, 2, 3; fewer than
// two points give no triangles.
void FieldOfView::BuildMesh() {
  if (!viewMesh) return;
  engine::Mesh& mesh = *viewMesh;
  const size_t n = viewPoints_.size();
  mesh.positions.resize(n + 1);
  mesh.positions[0] = {0, 0, 0};
  const engine::Node& node = Transform();
  for (size_t k = 0; k < n; ++k)
    mesh.positions[k + 1] =
        node.InverseTransformPoint(viewPoints_[k]) + engine::Vec3{0, 0, maskCutawayDst};
  mesh.indices.resize(n >= 2 ? 3 * (n - 1) : 0);
  for (size_t k = 0; k + 1 < n; ++k) {
    mesh.indices[3 * k] = 0;
    mesh.indices[3 * k + 1] = static_cast<uint32_t>(k + 1);
    mesh.indices[3 * k + 2] = static_cast<uint32_t>(k + 2);
  }
  mesh.normals.clear();
  mesh.colors.clear();
  mesh.uvs.clear();
  mesh.RecalculateNormals();
  mesh.MarkChanged();
}
