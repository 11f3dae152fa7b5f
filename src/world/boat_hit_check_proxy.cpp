/*
 * Sweeps a flat fan of rays from its node each frame to list the fish ahead, and can draw that fan
 * as a mesh. Update rebuilds inRangeFishList from nothing and then calls hitAction if it holds a
 * fish, so the action finds the current frame's list. The A key passes the same angle and length
 * to ToDrawSectorSolid, which lays out the rim for CreateMesh to turn into triangles on one reused
 * child object.
 */
#include "world/boat_hit_check_proxy.h"

#include "core/tool_mgr.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/material.h"
#include "platform/render/material_file.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "world/fish_proxy.h"

// The handle is resolved on each call, so a sector that no longer exists gives null and CreateMesh
// builds another.
engine::SceneObject* BoatHitCheckProxy::SectorObject() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().GetScene().Resolve(goRange)
                                      : nullptr;
}

void BoatHitCheckProxy::Update() {
  inRangeFishList.clear();
  engine::Vec3 origin = Transform().Position();
  engine::Vec3 forward = Transform().Forward();
  // rayCount counts the gaps, and the loop casts one ray more: an angle of 90 with a rayCount of 9
  // gives ten rays from -45 to 45, 10 apart. The test avoids dividing by zero.
  float step = rayCount > 0 ? RangeAngle / static_cast<float>(rayCount) : 0.0f;
  for (int a = 0; a <= rayCount; ++a) {
    engine::Vec3 dir = ToolMgr::GetRotPos(forward, {}, -RangeAngle / 2 + step * a, true);
    // Takes all hits along the ray and not just the nearest, so a fish behind another object is
    // still found.
    engine::Physics::RaycastAll(origin, dir, rayLength, engine::Layers::Everything(), true, hits_);
    for (const engine::RaycastHit& hit : hits_) {
      if (!hit.gameObject || !hit.gameObject->CompareTag("Fish")) continue;
      // The tag does not prove that the component is there, hence the null test that follows.
      FishProxy* fish = hit.gameObject->GetComponent<FishProxy>();
      // Several rays can hit the same fish, and this search keeps it to one entry.
      if (fish &&
          std::find(inRangeFishList.begin(), inRangeFishList.end(), fish) == inRangeFishList.end())
        inRangeFishList.push_back(fish);
    }
  }
  if (!inRangeFishList.empty() && hitAction) hitAction();
  if (engine::Input::GetKeyDown(engine::Key::A)) ToDrawSectorSolid(RangeAngle, rayLength);
}

void BoatHitCheckProxy::ToDrawSectorSolid(float rangeAngle, float radius) {
  // The sector lives under the node, so its rim is laid out in the node's own frame: about its
  // forward axis, which already carries the node's heading.
  std::vector<engine::Vec3> vertices{{0, 0, 0}};
  // Gives 101 rim points, both edges included: for an angle of 90, i = 0 is at 45, i = 50 at 0 and
  // i = 100 at -45. This order also decides which way the triangles face.
  for (int i = 0; i <= 100; ++i)
    vertices.push_back(ToolMgr::GetRotPos(engine::Vec3::Forward() * radius, {},
                                          rangeAngle / 2 - (rangeAngle / 100) * i, true));
  CreateMesh(vertices);
}

engine::SceneObject* BoatHitCheckProxy::CreateMesh(const std::vector<engine::Vec3>& vertices) {
  engine::SceneObject* go = SectorObject();
  if (!go) {
    go = GameObject().GetScene().CreateObject("mesh", &Transform());
    // Raised by 0.1 so that the fan does not coincide with a surface at the node's own height.
    go->Transform().SetLocalPosition({0, 0.1f, 0});
    go->Transform().SetLocalEulerAngles({0, 0, 0});
    go->AddComponent<engine::MeshRenderer>();
    goRange = go->Handle();
  }
  // The material is kept after the first drawing, so later calls do not load it again.
  if (!material) {
    // The sector's look is the content's "BoatRange" material; without it, a plain one.
    material = engine::LoadMaterialResource("Materials/BoatRange").value;
    if (!material) material = std::make_shared<engine::Material>();
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->positions = vertices;
  // A triangle fan around vertex 0, the centre: 102 vertices give 100 triangles, from (0, 1, 2) to
  // (0, 100, 101). Adding 2 to k, and not taking 2 from the unsigned size, keeps a list of fewer
  // than two vertices from wrapping round to a huge limit.
  for (size_t k = 0; k + 2 < vertices.size(); ++k)
    mesh->indices.insert(mesh->indices.end(),
                         {0, static_cast<uint32_t>(k + 1), static_cast<uint32_t>(k + 2)});
  // Normals are worked out from the triangles, so positions and indices have to be complete by
  // now.
  mesh->RecalculateNormals();
  auto* renderer = go->GetComponent<engine::MeshRenderer>();
  renderer->SetMesh(mesh);
  renderer->SetSharedMaterial(material);
  return go;
}
