/*
 * Regroups a mesh's triangles by position so that parts of it can be drawn or skipped separately.
 * Small meshes pass through as one chunk; larger ones are sorted into grid cells by triangle
 * centre, and the filled cells are written one after another into a new index list. The indices
 * still refer to the original mesh's vertices, so they are only usable with that mesh.
 */
#include "platform/render/mesh_chunks.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Axis(Vec3 v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

ChunkedMesh SplitIntoChunks(const Mesh& mesh, size_t chunkTriangles) {
  ChunkedMesh out;
  for (Vec3 p : mesh.positions) out.bounds.Add(p);
  const size_t triangles = mesh.indices.size() / 3;
  chunkTriangles = std::max<size_t>(chunkTriangles, 1);
  if (triangles <= 8 * chunkTriangles) {
    out.indices.assign(mesh.indices.begin(), mesh.indices.begin() + triangles * 3);
    if (triangles > 0) {
      MeshChunk whole;
      whole.indexCount = static_cast<uint32_t>(out.indices.size());
      whole.bounds = out.bounds;
      out.chunks.push_back(whole);
    }
    return out;
  }
  // The two widest axes carry the grid; a flat sea is cut across x and z.
  Vec3 size = out.bounds.max - out.bounds.min;
  int axes[3] = {0, 1, 2};
  std::sort(axes, axes + 3, [&](int a, int b) { return Axis(size, a) > Axis(size, b); });
  const int u = axes[0], v = axes[1];
  // 2000 triangles at 128 a chunk give sqrt(15.6) = 3.95, so 4 cells a side and about 125
  // triangles a cell if they are spread evenly.
  const int side = static_cast<int>(
      std::ceil(std::sqrt(static_cast<double>(triangles) / static_cast<double>(chunkTriangles))));
  const float lowU = Axis(out.bounds.min, u), lowV = Axis(out.bounds.min, v);
  const float spanU = std::max(Axis(size, u), 1e-6f), spanV = std::max(Axis(size, v), 1e-6f);
  auto cellOf = [&](float value, float low, float span) {
    int c = static_cast<int>((value - low) / span * static_cast<float>(side));
    // A value on the upper bound divides to 1 and lands on side, one past the last cell; the clamp
    // pulls it back.
    return std::clamp(c, 0, side - 1);
  };
  std::vector<std::vector<uint32_t>> cells(static_cast<size_t>(side) * side);
  for (size_t t = 0; t < triangles; ++t) {
    const uint32_t* tri = &mesh.indices[t * 3];
    Vec3 centre =
        (mesh.positions[tri[0]] + mesh.positions[tri[1]] + mesh.positions[tri[2]]) * (1.0f / 3.0f);
    int cu = cellOf(Axis(centre, u), lowU, spanU);
    int cv = cellOf(Axis(centre, v), lowV, spanV);
    cells[static_cast<size_t>(cv) * side + cu].push_back(static_cast<uint32_t>(t));
  }
  out.indices.reserve(triangles * 3);
  for (const std::vector<uint32_t>& cell : cells) {
    if (cell.empty()) continue;
    MeshChunk chunk;
    chunk.firstIndex = static_cast<uint32_t>(out.indices.size());
    for (uint32_t t : cell)
      for (int corner = 0; corner < 3; ++corner) {
        uint32_t index = mesh.indices[t * 3 + corner];
        out.indices.push_back(index);
        // Bounds come from the corners, not the grid cell: a triangle is filed by its centre and
        // may reach into the next cell.
        chunk.bounds.Add(mesh.positions[index]);
      }
    chunk.indexCount = static_cast<uint32_t>(out.indices.size()) - chunk.firstIndex;
    out.chunks.push_back(chunk);
  }
  return out;
}

}  // namespace engine
