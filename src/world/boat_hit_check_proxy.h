#pragma once
// A stand-alone sensor for a boat: every frame a flat fan of rays ahead of the node collects the
// fish it passes through and calls hitAction when there is at least one. On the developer key A
// it shows the swept sector as a solid mesh.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace engine {
struct Material;
class MeshRenderer;
class SceneObject;
}  // namespace engine
class FishProxy;

class BoatHitCheckProxy : public engine::Component {
 public:
  std::function<void()> hitAction;
  float RangeAngle = 60;
  int rayCount = 10;
  float rayLength = 8;
  std::vector<FishProxy*> inRangeFishList;

  void Update() override;
  void ToDrawSectorSolid(float rangeAngle, float radius);
  // The shared sector object, once drawn.
  static engine::SceneObject* SectorObject();

 private:
  engine::SceneObject* CreateMesh(const std::vector<engine::Vec3>& vertices);
  std::vector<engine::RaycastHit> hits_;  // reused by every ray
  static inline engine::ObjectHandle goRange;
  static inline std::shared_ptr<engine::Material> material;
};
