/*
 * Holds a mesh's vertex lists and keeps them consistent as they are copied, joined and checked.
 * Normals, colours and texture coordinates are optional: each list is either empty or as long as
 * positions, and Problem reports a break of that rule. Methods that alter an existing mesh end in
 * MarkChanged, while a newly constructed one gets an id of its own.
 */
#include "platform/render/mesh.h"

#include <atomic>
#include <string>

namespace engine {

namespace {
// Atomic, so meshes made on different threads still get different ids. Counting starts at 1.
std::atomic<uint64_t> gNextMeshId{1};
}

Mesh::Mesh() : id_(gNextMeshId++) {}

// A copy has equal contents but a new id, since the two can change separately from here on.
Mesh::Mesh(const Mesh& o)
    : positions(o.positions),
      normals(o.normals),
      colors(o.colors),
      uvs(o.uvs),
      indices(o.indices),
      flatShaded(o.flatShaded),
      id_(gNextMeshId++) {}

// Unlike the copy constructor, assignment keeps this mesh's id and marks its contents as changed.
Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  positions = o.positions;
  normals = o.normals;
  colors = o.colors;
  uvs = o.uvs;
  indices = o.indices;
  flatShaded = o.flatShaded;
  MarkChanged();
  return *this;
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3{});
  // One or two leftover indices at the end form no triangle and are ignored.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The cross product is left at its length, twice the triangle's area, so large faces weigh
    // more in a shared vertex's normal: areas 1 and 3 count one to three.
    Vec3 n = Cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) n = n.Normalized();
  MarkChanged();
}

void Mesh::Append(const Mesh& other, Vec3 offset) {
  // Must be decided before positions grows. A list survives only if both meshes have it in full:
  // joining 4 coloured vertices with 3 uncoloured ones drops the colours of all 7. An empty mesh
  // passes as complete, so it takes over the other's lists.
  bool keepColors =
      colors.size() == positions.size() && other.colors.size() == other.positions.size();
  bool keepNormals =
      normals.size() == positions.size() && other.normals.size() == other.positions.size();
  auto base = static_cast<uint32_t>(positions.size());
  for (Vec3 p : other.positions) positions.push_back(p + offset);
  if (keepNormals)
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  else
    normals.clear();
  if (keepColors)
    colors.insert(colors.end(), other.colors.begin(), other.colors.end());
  else
    colors.clear();
  // Positions has already grown here, so the old vertex count is found by subtracting the other's.
  bool keepUvs = uvs.size() == positions.size() - other.positions.size() &&
                 other.uvs.size() == other.positions.size();
  if (keepUvs)
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  else
    uvs.clear();
  // The other's indices count from its own first vertex: after 4 existing vertices, its index 2
  // becomes 6.
  for (uint32_t i : other.indices) indices.push_back(base + i);
  MarkChanged();
}

// Returns the first problem found, or an empty string when the lists agree and every index points
// at a vertex.
std::string Mesh::Problem() const {
  if (indices.size() % 3 != 0)
    return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  if (!normals.empty() && normals.size() != positions.size())
    return "normal count " + std::to_string(normals.size()) + " differs from vertex count " +
           std::to_string(positions.size());
  if (!colors.empty() && colors.size() != positions.size())
    return "colour count " + std::to_string(colors.size()) + " differs from vertex count " +
           std::to_string(positions.size());
  if (!uvs.empty() && uvs.size() != positions.size())
    return "texture coordinate count " + std::to_string(uvs.size()) +
           " differs from vertex count " + std::to_string(positions.size());
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= positions.size())
      return "index " + std::to_string(i) + " points at vertex " + std::to_string(indices[i]) +
             " of " + std::to_string(positions.size());
  return {};
}

}  // namespace engine
