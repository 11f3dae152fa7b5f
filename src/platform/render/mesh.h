#pragma once
// Geometry as the engine keeps it: plain arrays the game may rebuild at any time. Backends
// upload a mesh once and again only when its version moves, so a mesh edited every frame (a
// trail, a particle burst) must call MarkChanged() after each edit.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace engine {

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&&) noexcept = default;
  Mesh& operator=(Mesh&&) noexcept = default;

  std::vector<Vec3> positions;
  // Optional; used for smooth shading and for pushing outlines outwards.
  std::vector<Vec3> normals;
  // Optional; multiplied with the material colour.
  std::vector<Color> colors;
  // Optional; where each vertex samples the material's texture (0,0 the picture's top left).
  std::vector<Vec2> uvs;
  // Three indices a triangle; cross(b - a, c - a) points to the triangle's outside.
  std::vector<uint32_t> indices;
  // Flat shading takes each triangle's own normal, the low-poly look; shared vertices stay shared.
  bool flatShaded = true;

  // Unique for the lifetime of the process, so a backend cache never mistakes a new mesh that
  // reuses a freed address for the old one.
  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }
  void MarkChanged() { ++version_; }

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  void Clear();
  // Smooth vertex normals from the area-weighted triangle normals.
  void RecalculateNormals();
  // Appends another mesh, moved by an offset; keeps colours only if both have them.
  void Append(const Mesh& other, Vec3 offset = {});
  // Empty text when the arrays are consistent, otherwise what is wrong.
  std::string Problem() const;

 private:
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace engine
