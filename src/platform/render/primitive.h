#pragma once
// Named primitives as templates ask for them: a name, a bounding size and a few shape options.
// Identical requests share one mesh, so a hundred fish of one kind upload their geometry once.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/mesh.h"

namespace engine {

struct PrimitiveShape {
  // box, cylinder, cone, sphere, capsule, torus, extrude, disc, ring, grid, model.
  std::string name = "box";
  // Model: the model file it is read from ("Models/Fish_Sardine"), scaled by size.
  std::string model{};
  // The shape's bounding extents; flat shapes read x and z only.
  Vec3 size = Vec3::One();
  // Around-the-axis segments (grid: cells a side, sphere: subdivisions); 0 picks the default.
  int segments = 0;
  // Ring and torus: the hole's diameter as a share of the outer one.
  float inner = 0.6f;
  // Extrude: the footprint in the xz plane, scaled by size.x and size.z.
  std::vector<Vec2> outline{};

  bool operator==(const PrimitiveShape&) const = default;
};

bool IsPrimitiveName(const std::string& name);
// The list of names for error messages.
const char* PrimitiveNames();

// Null (and the reason in error) for an unknown name or a shape that cannot be built.
std::shared_ptr<const Mesh> BuildPrimitive(const PrimitiveShape& shape,
                                           std::string* error = nullptr);

}  // namespace engine
