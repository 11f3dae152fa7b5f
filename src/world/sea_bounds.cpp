/*
 * Works out the open water from the colliders of the map's walls and tests a saved boat position
 * against it. The rectangle from the first function is what the second expects; a map without
 * usable walls yields no rectangle to test with.
 */
#include "world/sea_bounds.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/local_save.h"
#include "model/boat_mgr.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

// For walls 2 thick centred at x = -50 and x = 50, the outer box runs from -51 to 51 and the
// result from -49 to 49, which are the inner faces.
std::optional<SeaRect> SeaInsideWalls(engine::SceneObject& map) {
  engine::Node* walls = map.Transform().Find("Walls");
  if (!walls) return std::nullopt;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  float minX = kInf, maxX = -kInf, minZ = kInf, maxZ = -kInf, thinnest = kInf;
  for (engine::Node* wall : walls->Children()) {
    auto* box = wall->Object().GetComponent<engine::BoxCollider>();
    if (!box) continue;
    // Rotation and scale are not applied, so the walls need to be axis-aligned and at scale 1.
    const engine::Vec3 c = wall->Position() + box->center;
    const engine::Vec3 half = box->size * 0.5f;
    minX = std::min(minX, c.x - half.x);
    maxX = std::max(maxX, c.x + half.x);
    minZ = std::min(minZ, c.z - half.z);
    maxZ = std::max(maxZ, c.z + half.z);
    thinnest = std::min({thinnest, box->size.x, box->size.z});
  }
  // Still infinite means no child had a box collider.
  if (thinnest == kInf) return std::nullopt;
  return SeaRect{minX + thinnest, maxX - thinnest, minZ + thinnest, maxZ - thinnest};
}

void KeepSavedPositionInSea(BoatInfo& boat, const SeaRect& sea) {
  const float x = boat.LastPosX(), z = boat.LastPosZ();
  if (sea.Contains(x, z)) return;
  const std::string keyX = SaveKey::PerMap(SaveKey::LAST_POS_X, boat.MapID());
  const std::string keyZ = SaveKey::PerMap(SaveKey::LAST_POS_Z, boat.MapID());
  engine::Log::Warning("Saved boat position \"" + keyX + "\" " + std::to_string(x) + ", \"" + keyZ +
                       "\" " + std::to_string(z) + " is outside the sea; the boat starts " +
                       "at the start point (" + std::to_string(BoatInfo::kStartX) + ", " +
                       std::to_string(BoatInfo::kStartZ) + ")");
  // Both coordinates are replaced even if one was valid, since the start point is a pair.
  boat.SetLastPosX(BoatInfo::kStartX);
  boat.SetLastPosZ(BoatInfo::kStartZ);
}
