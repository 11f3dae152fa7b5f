#pragma once
// Where the boat can be: the open water inside the map's walls. A saved position outside it
// (damaged or foreign data) would leave the boat stranded beyond the walls, and be saved again.
#include <optional>

namespace engine {
class SceneObject;
}
class BoatInfo;

struct SeaRect {
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  bool Contains(float x, float z) const {
    return x >= minX && x <= maxX && z >= minZ && z <= maxZ;  // false for NaN
  }
};

// The rectangle the walls under the map's "Walls" node enclose: the box around all of them,
// less the thickness of the thinnest. Nothing when the map has no walls.
std::optional<SeaRect> SeaInsideWalls(engine::SceneObject& map);

// Puts a saved boat position outside the sea back to the start point, with a warning naming
// the keys and values.
void KeepSavedPositionInSea(BoatInfo& boat, const SeaRect& sea);
