/*
 * Copies meshes into GL buffers and keeps them in a map by mesh id until the mesh itself is gone.
 * Upload comes first: it interleaves the vertices, fills the index buffers and records the version
 * and chunk ranges. Faceted then works from that record to build an unindexed copy with its own
 * layout. Both fill the same scratch vector, which is free again once glBufferData has copied it.
 * Sweep and the destructor delete the GL objects, so they need the context current just as uploads
 * do.
 */
#include "gl_mesh_cache.h"

#include <string>

#include "platform/log/log.h"

namespace engine {

namespace {

// The offset is counted in floats and turned into bytes here, so 6 becomes 24. GL stores the
// pointer in the bound vertex array together with the buffer bound to GL_ARRAY_BUFFER, so both
// must be bound before the call.
void Attribute(GLuint slot, int components, GLsizei stride, size_t offsetFloats) {
  glEnableVertexAttribArray(slot);
  glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, g] : meshes_) Free(g);
}

// One vertex is 12 floats, 48 bytes: position at 0, normal at 3, colour at 6, texture coordinates
// at 10. The order must match the one in which Upload inserts them.
void GlMeshCache::BindAttributes() {
  const GLsizei stride = 12 * sizeof(float);
  Attribute(kAttribPosition, 3, stride, 0);
  Attribute(kAttribNormal, 3, stride, 3);
  Attribute(kAttribColor, 4, stride, 6);
  Attribute(kAttribUv, 2, stride, 10);
}

// Leaves the map entry in place; Sweep erases it afterwards. The names are zeroed because zero is
// how the other methods tell that an object has yet to be made.
void GlMeshCache::Free(GpuMesh& g) {
  glDeleteVertexArrays(1, &g.vao);
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
  if (g.chunkVao) glDeleteVertexArrays(1, &g.chunkVao);
  if (g.chunkIbo) glDeleteBuffers(1, &g.chunkIbo);
  g.chunkVao = g.chunkIbo = 0;
  if (g.facetedVao) glDeleteVertexArrays(1, &g.facetedVao);
  if (g.facetedVbo) glDeleteBuffers(1, &g.facetedVbo);
  g.vao = g.vbo = g.ibo = g.facetedVao = g.facetedVbo = 0;
}

// The pointer returned leads into the map. It survives later insertions, but not the Sweep that
// erases its entry.
GpuMesh* GlMeshCache::Upload(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh->Id()];
  if (g.vao && g.version == mesh->Version()) return g.indexCount > 0 ? &g : nullptr;
  bool fresh = g.vao == 0;
  if (fresh) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    g.source = mesh;
  }
  // Recorded before the mesh is checked, so a broken version is reported once: the next call finds
  // the same version with an index count of 0 and returns null early.
  g.version = mesh->Version();
  g.indexCount = 0;
  g.chunks.clear();
  std::string problem = mesh->Problem();
  if (!problem.empty()) {
    Log::Error("Renderer: mesh " + std::to_string(mesh->Id()) + " not drawn: " + problem);
    return nullptr;
  }
  const size_t n = mesh->positions.size();
  // An array is used only when it has one entry for each position. Otherwise default values fill
  // its place, which keeps the stride at 12 floats.
  const bool hasNormals = mesh->normals.size() == n;
  const bool hasColors = mesh->colors.size() == n;
  const bool hasUvs = mesh->uvs.size() == n;
  std::vector<float>& data = scratch_;
  data.clear();
  data.reserve(n * 12);
  for (size_t i = 0; i < n; ++i) {
    Vec3 p = mesh->positions[i];
    Vec3 nm = hasNormals ? mesh->normals[i] : Vec3{};
    Color c = hasColors ? mesh->colors[i] : Color{};
    Vec2 uv = hasUvs ? mesh->uvs[i] : Vec2{};
    data.insert(data.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
  }
  ChunkedMesh chunked = SplitIntoChunks(*mesh);
  state_.BindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_DYNAMIC_DRAW);
  // The element buffer binding is part of the vertex array's state, so the array has to be bound
  // first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_DYNAMIC_DRAW);
  if (fresh) BindAttributes();
  if (chunked.chunks.size() > 1) {
    // This second array reads the same vertex buffer and differs only in its indices, so vertices
    // uploaded above reach it without another copy.
    if (!g.chunkVao) {
      glGenVertexArrays(1, &g.chunkVao);
      glGenBuffers(1, &g.chunkIbo);
      state_.BindVertexArray(g.chunkVao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      BindAttributes();
    }
    state_.BindVertexArray(g.chunkVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.chunkIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(chunked.indices.size() * sizeof(uint32_t)),
                 chunked.indices.data(), GL_DYNAMIC_DRAW);
  }
  state_.BindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(mesh->indices.size());
  g.hasColors = hasColors;
  g.chunks = std::move(chunked.chunks);
  g.bounds = chunked.bounds;
  return g.indexCount > 0 ? &g : nullptr;
}

GLuint GlMeshCache::Faceted(GpuMesh& g, const Mesh& mesh) {
  if (g.facetedVao && g.facetedVersion == g.version) return g.facetedVao;
  // The chunk ranges in `g` describe the uploaded version. A mesh that has changed since would be
  // cut differently, so it must go through Upload first.
  if (mesh.Version() != g.version || g.indexCount <= 0) return 0;
  const bool fresh = g.facetedVao == 0;
  if (fresh) {
    glGenVertexArrays(1, &g.facetedVao);
    glGenBuffers(1, &g.facetedVbo);
  }
  g.facetedVersion = g.version;
  // Cut the same way as the indexed copy (the split depends on the mesh alone), so one list of
  // chunk ranges serves both.
  const std::vector<uint32_t> indices = SplitIntoChunks(mesh).indices;
  const size_t n = mesh.positions.size();
  const bool hasColors = mesh.colors.size() == n;
  const bool hasUvs = mesh.uvs.size() == n;
  std::vector<float>& data = scratch_;
  data.clear();
  data.reserve(indices.size() * 15);
  // A triangle (4, 7, 9) becomes three vertices: 4 followed by 7 and 9, 7 by 9 and 4, 9 by 4 and
  // 7. The modulo keeps the winding order, and each triangle takes 45 floats.
  for (size_t t = 0; t + 2 < indices.size(); t += 3)
    for (int corner = 0; corner < 3; ++corner) {
      uint32_t i = indices[t + corner];
      Vec3 p = mesh.positions[i];
      Vec3 next = mesh.positions[indices[t + (corner + 1) % 3]];
      Vec3 last = mesh.positions[indices[t + (corner + 2) % 3]];
      Color c = hasColors ? mesh.colors[i] : Color{};
      Vec2 uv = hasUvs ? mesh.uvs[i] : Vec2{};
      data.insert(data.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a, uv.x, uv.y, next.x, next.y,
                               next.z, last.x, last.y, last.z});
    }
  state_.BindVertexArray(g.facetedVao);
  glBindBuffer(GL_ARRAY_BUFFER, g.facetedVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_DYNAMIC_DRAW);
  // Later uploads refill the same buffer object, so these pointers stay valid and are set once.
  // This layout has no normal, which moves the colour to float 3.
  if (fresh) {
    const GLsizei stride = 15 * sizeof(float);
    Attribute(kAttribPosition, 3, stride, 0);
    Attribute(kAttribColor, 4, stride, 3);
    Attribute(kAttribUv, 2, stride, 7);
    Attribute(kAttribNextCorner, 3, stride, 9);
    Attribute(kAttribLastCorner, 3, stride, 12);
  }
  state_.BindVertexArray(0);
  return g.facetedVao;
}

void GlMeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
