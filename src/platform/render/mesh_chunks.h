#pragma once
// A big mesh cut into pieces a camera can leave out one by one: its triangles regrouped by
// where they lie, each group a run of the index list with its own bounds. The sea is far larger
// than the view, and every triangle drawn costs vertex work even where no pixel shows.
#include <cstdint>
#include <vector>

#include "platform/render/frustum.h"
#include "platform/render/mesh.h"

namespace engine {

struct MeshChunk {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  Bounds bounds;
};

struct ChunkedMesh {
  // The mesh's indices in chunk order (every triangle once, its corners in their own order).
  std::vector<uint32_t> indices;
  std::vector<MeshChunk> chunks;
  Bounds bounds;
};

// Meshes of up to eight chunks' worth of triangles stay one chunk; bigger ones are cut on a grid
// across their two widest axes into cells of about chunkTriangles. Small chunks fit the view
// closely (the sea's are 32 units a side); the threshold keeps models whole. Indices must be
// in range.
ChunkedMesh SplitIntoChunks(const Mesh& mesh, size_t chunkTriangles = 128);

}  // namespace engine
