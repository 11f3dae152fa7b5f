#pragma once
// A fan of horizontal rays swept around the node once per frame, after the frame's updates. The
// same rays collect the targets they pass before meeting an obstacle and shape a flat fan mesh
// that shows the swept area, clipped at obstacles with bisected edges. After each sweep the
// catch callbacks run, with the targets complete.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

namespace engine {
class Mesh;
class MeshRenderer;
class Node;
}  // namespace engine

struct ViewCastInfo {
  bool hit = false;
  engine::Vec3 point;
  float dst = 0;
  float angle = 0;  // world heading in degrees
};

struct EdgeInfo {
  engine::Vec3 pointA;
  engine::Vec3 pointB;
};

class FieldOfView : public engine::Component {
 public:
  float viewRadius = 5;
  float viewAngle = 90;
  engine::LayerMask targetMask = 0;
  engine::LayerMask obstacleMask = 0;
  std::vector<engine::Node*> visibleTargets;
  int rayCount = 30;
  int edgeResolveIterations = 4;
  float edgeDstThreshold = 0.5f;
  float maskCutawayDst = 0.1f;
  // Where the fan is shown; a renderer on this object is used (or added) when empty.
  engine::MeshRenderer* viewMeshFilter = nullptr;
  std::shared_ptr<engine::Mesh> viewMesh;

  // Several callbacks may listen; each is known by its owner so it can be taken off again.
  void AddCatchAction(const void* owner, std::function<void()> action);
  void RemoveCatchAction(const void* owner);
  int CatchActionCount() const { return static_cast<int>(catchActions_.size()); }

  engine::Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

  void Start() override;
  void LateUpdate() override { Sweep(); }
  // One sweep: targets, mesh and callbacks. The frame loop calls it; tests may call it directly.
  void Sweep();

  // The points of the last sweep, in fan order (edge points included).
  const std::vector<engine::Vec3>& ViewPoints() const { return viewPoints_; }

 private:
  ViewCastInfo ViewCast(float globalAngle);
  EdgeInfo FindEdge(const ViewCastInfo& minCast, const ViewCastInfo& maxCast);
  void CollectTargets(engine::Vec3 origin, engine::Vec3 dir, float length);
  void BuildMesh();
  float Heading() const;

  struct Listener {
    const void* owner;
    std::function<void()> action;
  };
  std::vector<Listener> catchActions_;
  bool dispatching_ = false;
  std::vector<engine::Vec3> viewPoints_;
  std::vector<engine::RaycastHit> hits_;
};
