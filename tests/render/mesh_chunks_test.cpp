#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_chunks.h"

using namespace engine;

namespace {

using Triangle = std::array<uint32_t, 3>;

std::vector<Triangle> Triangles(const std::vector<uint32_t>& indices, size_t first, size_t count) {
  std::vector<Triangle> out;
  for (size_t i = first; i + 2 < first + count; i += 3)
    out.push_back({indices[i], indices[i + 1], indices[i + 2]});
  return out;
}

}  // namespace

TEST(MeshChunks, SmallMeshesStayWhole) {
  Mesh box = MeshBuilder::Box({2, 2, 2});
  ChunkedMesh c = SplitIntoChunks(box, 2);
  ASSERT_EQ(c.chunks.size(), 1u);
  EXPECT_EQ(c.indices, box.indices);
  EXPECT_EQ(c.chunks[0].firstIndex, 0u);
  EXPECT_EQ(c.chunks[0].indexCount, box.indices.size());
  EXPECT_EQ(c.bounds.min, (Vec3{-1, -1, -1}));
  EXPECT_EQ(c.bounds.max, (Vec3{1, 1, 1}));
  EXPECT_TRUE(SplitIntoChunks(Mesh{}).chunks.empty());
  // Eight chunks' worth stays whole, one triangle more is cut.
  Mesh grid = MeshBuilder::Grid(10, 10, 8, 8);  // 128 triangles
  EXPECT_EQ(SplitIntoChunks(grid, 16).chunks.size(), 1u);
  EXPECT_GT(SplitIntoChunks(grid, 15).chunks.size(), 1u);
}

// The sea's grid: every triangle lands in exactly one chunk, corners in their own winding, the
// chunks run back to back through the indices, and each chunk's bounds hold its triangles.
TEST(MeshChunks, BigGridIsCutIntoRunsThatHoldEveryTriangleOnce) {
  Mesh grid = MeshBuilder::Grid(400, 400, 100, 100);
  ChunkedMesh c = SplitIntoChunks(grid, 512);
  EXPECT_GT(c.chunks.size(), 20u);
  EXPECT_LT(c.chunks.size(), 60u);
  ASSERT_EQ(c.indices.size(), grid.indices.size());

  uint32_t next = 0;
  for (const MeshChunk& chunk : c.chunks) {
    EXPECT_EQ(chunk.firstIndex, next);
    EXPECT_EQ(chunk.indexCount % 3, 0u);
    EXPECT_GT(chunk.indexCount, 0u);
    next += chunk.indexCount;
    for (uint32_t i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; ++i) {
      Vec3 p = grid.positions[c.indices[i]];
      EXPECT_TRUE(p.x >= chunk.bounds.min.x && p.x <= chunk.bounds.max.x &&
                  p.z >= chunk.bounds.min.z && p.z <= chunk.bounds.max.z)
          << "vertex " << c.indices[i] << " outside its chunk's bounds";
    }
    // A chunk covers a patch of the grid, not a strip across all of it.
    EXPECT_LT(chunk.bounds.max.x - chunk.bounds.min.x, 200);
    EXPECT_LT(chunk.bounds.max.z - chunk.bounds.min.z, 200);
  }
  EXPECT_EQ(next, c.indices.size());

  std::vector<Triangle> before = Triangles(grid.indices, 0, grid.indices.size());
  std::vector<Triangle> after = Triangles(c.indices, 0, c.indices.size());
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
}
