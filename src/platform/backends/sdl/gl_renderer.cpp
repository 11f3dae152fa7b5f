#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "gl_shaders.h"
#include "platform/log/log.h"
#include "platform/render/backends.h"
#include "platform/render/texture.h"
#include "sdl_window.h"

namespace engine {

namespace {

struct GpuMesh {
  std::weak_ptr<const Mesh> source;
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
  GLsizei indexCount = 0;
};

struct GpuTexture {
  std::weak_ptr<const Texture> source;
  GLuint id = 0;
  uint64_t version = 0;
};

// Upper-left 3x3 of a matrix and the inverse transpose used for normals.
struct Mat3 {
  float m[9];
};

float Det3(const Mat4& a) {
  return a.At(0, 0) * (a.At(1, 1) * a.At(2, 2) - a.At(1, 2) * a.At(2, 1)) -
         a.At(0, 1) * (a.At(1, 0) * a.At(2, 2) - a.At(1, 2) * a.At(2, 0)) +
         a.At(0, 2) * (a.At(1, 0) * a.At(2, 1) - a.At(1, 1) * a.At(2, 0));
}

Mat3 NormalMatrix(const Mat4& w) {
  float d = Det3(w);
  Mat3 r{};
  if (std::fabs(d) < 1e-12f) {
    for (int c = 0; c < 3; ++c)
      for (int row = 0; row < 3; ++row) r.m[c * 3 + row] = w.At(row, c);
    return r;
  }
  auto a = [&](int row, int col) { return w.At(row, col); };
  // Inverse transpose equals the cofactor matrix divided by the determinant.
  float cof[3][3] = {
      {a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), -(a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)),
       a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)},
      {-(a(0, 1) * a(2, 2) - a(0, 2) * a(2, 1)), a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
       -(a(0, 0) * a(2, 1) - a(0, 1) * a(2, 0))},
      {a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), -(a(0, 0) * a(1, 2) - a(0, 2) * a(1, 0)),
       a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) r.m[col * 3 + row] = cof[row][col] / d;
  return r;
}

class GlRenderer : public IRenderer {
 public:
  // Draws with the window's context, which is current from here on; nothing else of the window
  // is needed.
  explicit GlRenderer(IWindow&) {}
  ~GlRenderer() override;
  bool Init();

  void BeginFrame(int width, int height) override;
  void Submit(const RenderList& list) override;
  void EndFrame() override;
  bool ReadPixels(RgbaImage& out) override;
  RenderStats Stats() const override { return stats_; }
  std::string Name() const override { return "gl33"; }

 private:
  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  GLuint UploadTexture(const std::shared_ptr<const Texture>& texture);
  void DrawItemWith(const GlProgram& p, const DrawItem& item, const GpuMesh& gpu, bool outline);
  void SetFrameUniforms(const GlProgram& p, const RenderList& list, const Mat4& viewProj);
  void Sweep();

  GlProgram lit_, sea_;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  RenderStats stats_;
  int width_ = 0, height_ = 0;
  float viewDet_ = 1;
};

GlRenderer::~GlRenderer() {
  for (auto& [id, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  if (lit_.id) glDeleteProgram(lit_.id);
  if (sea_.id) glDeleteProgram(sea_.id);
}

bool GlRenderer::Init() {
  int version = epoxy_gl_version();
  if (version < 33) {
    Log::Error("Renderer: OpenGL " + std::to_string(version / 10) + "." +
               std::to_string(version % 10) + " is below the 3.3 this renderer needs");
    return false;
  }
  if (!BuildProgram(false, lit_) || !BuildProgram(true, sea_)) return false;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_MULTISAMPLE);
  Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
            ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

void GlRenderer::BeginFrame(int width, int height) {
  stats_ = {};
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
}

GpuMesh* GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh->Id()];
  if (g.vao && g.version == mesh->Version()) return g.indexCount > 0 ? &g : nullptr;
  bool fresh = g.vao == 0;
  if (fresh) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    g.source = mesh;
  }
  g.version = mesh->Version();
  g.indexCount = 0;
  std::string problem = mesh->Problem();
  if (!problem.empty()) {
    Log::Error("Renderer: mesh " + std::to_string(mesh->Id()) + " not drawn: " + problem);
    return nullptr;
  }
  const size_t n = mesh->positions.size();
  const bool hasNormals = mesh->normals.size() == n;
  const bool hasColors = mesh->colors.size() == n;
  const bool hasUvs = mesh->uvs.size() == n;
  std::vector<float> data;
  data.reserve(n * 12);
  for (size_t i = 0; i < n; ++i) {
    Vec3 p = mesh->positions[i];
    Vec3 nm = hasNormals ? mesh->normals[i] : Vec3{};
    Color c = hasColors ? mesh->colors[i] : Color{};
    Vec2 uv = hasUvs ? mesh->uvs[i] : Vec2{};
    data.insert(data.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_DYNAMIC_DRAW);
  if (fresh) {
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(10 * sizeof(float)));
  }
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(mesh->indices.size());
  return g.indexCount > 0 ? &g : nullptr;
}

GLuint GlRenderer::UploadTexture(const std::shared_ptr<const Texture>& texture) {
  GpuTexture& t = textures_[texture->Id()];
  if (t.id && t.version == texture->Version()) return t.id;
  const RgbaImage& img = texture->image;
  if (img.Empty() || img.pixels.size() != static_cast<size_t>(img.width) * img.height * 4) {
    if (t.version != texture->Version())
      Log::Error("Renderer: texture " + std::to_string(texture->Id()) + " of " +
                 std::to_string(img.width) + "x" + std::to_string(img.height) +
                 " has no matching pixels; drawn untextured");
    t.version = texture->Version();
    t.source = texture;
    return t.id;
  }
  if (!t.id) glGenTextures(1, &t.id);
  t.source = texture;
  t.version = texture->Version();
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img.pixels.data());
  GLint filter = texture->smooth ? GL_LINEAR : GL_NEAREST;
  const bool mips = texture->mipmaps && texture->smooth;
  if (mips) {
    // A few levels only: the atlas keeps 8 pixels between sprites, which the third halving
    // still keeps apart.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t.id;
}

void GlRenderer::SetFrameUniforms(const GlProgram& p, const RenderList& list,
                                  const Mat4& viewProj) {
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
  const Vec3 cam = list.camera.position;
  glUniform3f(p.cameraPos, cam.x, cam.y, cam.z);
  const LightParams& l = list.light;
  glUniform3f(p.sunDir, l.sunDirection.x, l.sunDirection.y, l.sunDirection.z);
  glUniform3f(p.sunColor, l.sunColor.r, l.sunColor.g, l.sunColor.b);
  glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
  glUniform3f(p.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
  glUniform2f(p.fogRange, l.fogStart, std::max(l.fogEnd, l.fogStart + 1e-3f));
  glUniform1f(p.time, list.time);
}

void GlRenderer::DrawItemWith(const GlProgram& p, const DrawItem& item, const GpuMesh& gpu,
                              bool outline) {
  const Material& m = item.material;
  glUseProgram(p.id);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, item.world.m);
  Mat3 nm = NormalMatrix(item.world);
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, nm.m);
  Color c = outline ? item.outlineColor : m.color;
  glUniform4f(p.color, c.r, c.g, c.b, c.a);
  glUniform4f(p.secondary, m.secondary.r, m.secondary.g, m.secondary.b, m.secondary.a);
  int mode = outline                         ? kShadeUnlit
             : m.shader == ShaderKind::Sea   ? kShadeSea
             : m.shader == ShaderKind::Unlit ? kShadeUnlit
                                             : kShadeLit;
  glUniform1i(p.mode, mode);
  glUniform1i(p.flat, item.mesh->flatShaded ? 1 : 0);
  glUniform1f(p.outline, outline ? item.outlineWidth : 0.0f);
  GLuint texture = (!outline && m.texture) ? UploadTexture(m.texture) : 0;
  glUniform1i(p.hasTexture, texture ? 1 : 0);
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }

  // Winding seen on screen flips with every mirror in the camera or the item's transform.
  bool mirrored = (Det3(item.world) * viewDet_) < 0;
  glFrontFace(mirrored ? GL_CW : GL_CCW);
  if (outline) {
    // Inverted hull: only the back of the swollen copy shows, as a rim around the silhouette.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
  } else if (m.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  bool blend = outline ? c.a < 0.999f : m.Blended();
  if (blend) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += gpu.indexCount / 3;
}

void GlRenderer::Submit(const RenderList& list) {
  ++stats_.lists;
  const CameraParams& cam = list.camera;
  glDepthMask(GL_TRUE);
  if (cam.clear) {
    glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (list.overlay)
    glDisable(GL_DEPTH_TEST);
  else
    glEnable(GL_DEPTH_TEST);
  Mat4 viewProj = cam.projection * cam.view;
  viewDet_ = Det3(cam.view);
  SetFrameUniforms(lit_, list, viewProj);
  SetFrameUniforms(sea_, list, viewProj);
  for (uint32_t index : DrawOrder(list)) {
    const DrawItem& item = list.items[index];
    if (!item.mesh) {
      ++stats_.skipped;
      continue;
    }
    GpuMesh* gpu = Upload(item.mesh);
    if (!gpu) {
      ++stats_.skipped;
      continue;
    }
    const GlProgram& p = item.material.shader == ShaderKind::Sea ? sea_ : lit_;
    DrawItemWith(p, item, *gpu, false);
    if (item.outlineWidth > 0) DrawItemWith(lit_, item, *gpu, true);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void GlRenderer::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::EndFrame() {
  Sweep();
  glFlush();
}

bool GlRenderer::ReadPixels(RgbaImage& out) {
  out = {};
  if (width_ <= 0 || height_ <= 0) return false;
  std::vector<uint8_t> raw(static_cast<size_t>(width_) * height_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) {
    Log::Error("Renderer: reading the picture back failed");
    return false;
  }
  out.width = width_;
  out.height = height_;
  out.pixels.resize(raw.size());
  const size_t row = static_cast<size_t>(width_) * 4;
  // GL rows start at the bottom; a screenshot is opaque whatever blending left in alpha.
  for (int y = 0; y < height_; ++y) {
    uint8_t* dst = &out.pixels[static_cast<size_t>(y) * row];
    std::copy_n(&raw[static_cast<size_t>(height_ - 1 - y) * row], row, dst);
    for (size_t x = 3; x < row; x += 4) dst[x] = 255;
  }
  return true;
}

}  // namespace

std::unique_ptr<IRenderer> CreateGlRenderer(IWindow& window) {
  if (!window.HasGraphicsContext()) {
    Log::Error("Renderer: the window has no OpenGL context");
    return nullptr;
  }
  if (auto* sdl = dynamic_cast<SdlWindow*>(&window)) sdl->MakeCurrent();
  auto r = std::make_unique<GlRenderer>(window);
  if (!r->Init()) return nullptr;
  return r;
}

}  // namespace engine
