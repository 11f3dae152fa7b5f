#pragma once
// Inside the SDL backend only: meshes on the GPU. A mesh is uploaded once and again only when
// its version moves; big ones are cut into chunks the camera can leave out one by one. The sea
// draws from a second, faceted copy: one vertex a corner, each carrying the other two corners
// of its triangle, so its vertex stage can light the whole facet and the pixels only colour it.
#include "gl_api.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "gl_state_cache.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_chunks.h"

namespace engine {

struct GpuMesh {
  std::weak_ptr<const Mesh> source;
  uint64_t version = 0;
  // The triangles in the mesh's own order, which blended drawing keeps (later triangles over
  // earlier ones).
  GLuint vao = 0, vbo = 0, ibo = 0;
  // Big meshes only: the same vertices with the triangles in chunk order, for opaque drawing,
  // where the order cannot show.
  GLuint chunkVao = 0, chunkIbo = 0;
  GLsizei indexCount = 0;
  // Colours a vertex; without them every vertex is white and the shaders skip the colours.
  bool hasColors = false;
  std::vector<MeshChunk> chunks;
  Bounds bounds;
  // The faceted copy, in chunk order.
  GLuint facetedVao = 0, facetedVbo = 0;
  uint64_t facetedVersion = 0;
};

// Attribute slots the shaders read (layout locations).
enum GlAttribute : GLuint {
  kAttribPosition = 0,
  kAttribNormal = 1,
  kAttribColor = 2,
  kAttribUv = 3,
  // Faceted copies: the triangle's next corner and the one after, in winding order.
  kAttribNextCorner = 4,
  kAttribLastCorner = 5,
  // Instanced copies: the world matrix (four columns, 6 to 9) and the colour.
  kAttribInstanceModel = 6,
  kAttribInstanceTint = 10,
};

class GlMeshCache {
 public:
  // Uploads bind vertex arrays through the renderer's state cache, so that the cache never
  // believes an array is bound after an upload has changed the binding.
  explicit GlMeshCache(GlStateCache& state) : state_(state) {}
  ~GlMeshCache();
  // The mesh up to date on the GPU; null (logged once a version) when it is broken or empty.
  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  // The faceted copy of an uploaded mesh, made or brought up to date; 0 when it cannot be.
  GLuint Faceted(GpuMesh& gpu, const Mesh& mesh);
  // Drops what belongs to meshes nobody holds any more.
  void Sweep();

 private:
  static void Free(GpuMesh& g);
  GlStateCache& state_;
  static void BindAttributes();
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::vector<float> scratch_;
};

}  // namespace engine
