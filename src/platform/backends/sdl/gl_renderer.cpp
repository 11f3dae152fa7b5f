#include <epoxy/gl.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "gl_mesh_cache.h"
#include "gl_multisample_target.h"
#include "gl_shaders.h"
#include "gl_state_cache.h"
#include "platform/log/log.h"
#include "platform/render/backends.h"
#include "platform/render/frustum.h"
#include "platform/render/texture.h"
#include "sdl_window.h"

namespace engine {

namespace {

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
  GlRenderer(IWindow&, const RendererConfig& config) : config_(config) {}
  ~GlRenderer() override;
  bool Init();

  void BeginFrame(int width, int height) override;
  void Submit(const RenderList& list) override;
  void EndFrame() override;
  bool ReadPixels(RgbaImage& out) override;
  RenderStats Stats() const override { return stats_; }
  std::string Name() const override { return "gl33"; }
  std::string Device() const override { return device_; }
  std::string AntialiasingName() const override;

 private:
  GLuint UploadTexture(const std::shared_ptr<const Texture>& texture);
  void DrawItemWith(const DrawItem& item, GpuMesh& gpu, bool outline);
  // The runs of the mesh's indices the camera may see, merged where they touch; false when
  // none is left.
  bool VisibleRanges(const GpuMesh& gpu, const Mat4& world, float margin, bool byChunk);
  void SetFrameUniforms(const GlProgram& p, const RenderList& list, const Mat4& viewProj);
  void Sweep();

  GlProgram programs_[kProgramVariants];
  GlStateCache state_;
  GlMeshCache meshes_{state_};
  std::unordered_map<uint64_t, GpuTexture> textures_;
  RenderStats stats_;
  int width_ = 0, height_ = 0;
  float viewDet_ = 1;
  RendererConfig config_;
  std::string device_;
  // Samples of the window's own framebuffer; above 1 the window smooths edges by itself.
  GLint windowSamples_ = 0;
  // Samples the frame is drawn with in the offscreen target; 0 draws straight into the window.
  int samples_ = 0;
  GlMultisampleTarget multisample_;
  // The list being drawn: its camera's frustum (world lists only) and the ranges of the item
  // at hand, as counts and byte offsets of its indices.
  std::optional<Frustum> frustum_;
  std::vector<GLsizei> rangeCounts_;
  std::vector<GLint> rangeFirsts_;
  std::vector<const void*> rangeOffsets_;
};

std::string GlRenderer::AntialiasingName() const {
  if (windowSamples_ > 1) return std::to_string(windowSamples_) + "x multisampling (window)";
  // The target is made with the first frame, and may give fewer samples than asked.
  if (samples_ > 1)
    return std::to_string(multisample_.Samples() > 1 ? multisample_.Samples() : samples_) +
           "x multisampling";
  return IsSoftwareRasterizer(device_) && config_.antialiasing == Antialiasing::Automatic
             ? "none (software rasteriser)"
             : "none";
}

GlRenderer::~GlRenderer() {
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  for (const GlProgram& p : programs_)
    if (p.id) glDeleteProgram(p.id);
}

bool GlRenderer::Init() {
  int version = epoxy_gl_version();
  if (version < 33) {
    Log::Error("Renderer: OpenGL " + std::to_string(version / 10) + "." +
               std::to_string(version % 10) + " is below the 3.3 this renderer needs");
    return false;
  }
  for (unsigned bits = 0; bits < kProgramVariants; ++bits)
    if (IsProgramVariant(bits) && !BuildProgram(bits, programs_[bits])) return false;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_MULTISAMPLE);
  device_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  glGetIntegerv(GL_SAMPLES, &windowSamples_);
  const bool software = IsSoftwareRasterizer(device_);
  if (windowSamples_ <= 1 && (config_.antialiasing == Antialiasing::Multisample ||
                              (config_.antialiasing == Antialiasing::Automatic && !software)))
    samples_ = config_.samples;
  Log::Info("Renderer: " + device_ + ", OpenGL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", antialiasing " +
            (windowSamples_ > 1 ? std::to_string(windowSamples_) + "x (window)"
             : samples_ > 1     ? std::to_string(samples_) + "x multisampling"
             : software         ? "off on a software rasteriser"
                                : "off"));
  return true;
}

void GlRenderer::BeginFrame(int width, int height) {
  stats_ = {};
  width_ = width;
  height_ = height;
  if (samples_ > 1 && !multisample_.Bind(width, height, samples_)) samples_ = 0;
  glViewport(0, 0, width, height);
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
  state_.BindTexture(t.id);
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
  Vec3 toSun = -l.sunDirection.Normalized();
  glUniform3f(p.toSun, toSun.x, toSun.y, toSun.z);
  glUniform3f(p.sunColor, l.sunColor.r, l.sunColor.g, l.sunColor.b);
  glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
  glUniform3f(p.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
  glUniform2f(p.fogRange, l.fogStart, std::max(l.fogEnd, l.fogStart + 1e-3f));
  glUniform1f(p.time, list.time);
}

bool GlRenderer::VisibleRanges(const GpuMesh& gpu, const Mat4& world, float margin, bool byChunk) {
  rangeCounts_.clear();
  rangeFirsts_.clear();
  const bool whole = !frustum_ || !byChunk;
  if (whole && frustum_ && !frustum_->MayShow(gpu.bounds.Grown(margin), world)) return false;
  if (whole) {
    rangeFirsts_.push_back(0);
    rangeCounts_.push_back(gpu.indexCount);
  } else {
    for (const MeshChunk& chunk : gpu.chunks) {
      if (!frustum_->MayShow(chunk.bounds.Grown(margin), world)) continue;
      const auto first = static_cast<GLint>(chunk.firstIndex);
      if (!rangeFirsts_.empty() && rangeFirsts_.back() + rangeCounts_.back() == first)
        rangeCounts_.back() += static_cast<GLsizei>(chunk.indexCount);
      else {
        rangeFirsts_.push_back(first);
        rangeCounts_.push_back(static_cast<GLsizei>(chunk.indexCount));
      }
    }
  }
  rangeOffsets_.clear();
  for (GLint first : rangeFirsts_)
    rangeOffsets_.push_back(
        reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
  return !rangeCounts_.empty();
}

void GlRenderer::DrawItemWith(const DrawItem& item, GpuMesh& gpu, bool outline) {
  const Material& m = item.material;
  const bool sea = !outline && m.shader == ShaderKind::Sea;
  const Color c = outline ? item.outlineColor : m.color;
  const bool blended = outline ? c.a < 0.999f : m.Blended();
  // Chunk order is free to differ from the mesh's own where nothing shows through: opaque
  // items, and the sea, a surface that never lies over itself.
  const bool chunkOrder = gpu.chunks.size() > 1 && (!blended || sea);
  unsigned bits = 0;
  if (outline || m.shader == ShaderKind::Unlit)
    bits |= kProgramUnlit;
  else if (sea)
    bits |= kProgramSea;
  else if (!item.mesh->flatShaded)
    bits |= kProgramSmooth;
  else if (chunkOrder || gpu.chunks.size() <= 1)
    bits |= kProgramFaceted;
  // Faceted drawing lights each triangle once in the vertex stage instead of in every pixel.
  const bool faceted = bits & (kProgramSea | kProgramFaceted);
  // Waves lift the sea's surface and outlines swell a model beyond the mesh's own bounds.
  const float margin = sea ? 0.5f : outline ? item.outlineWidth : 0.0f;
  if (!VisibleRanges(gpu, item.world, margin, chunkOrder)) {
    ++stats_.culled;
    return;
  }
  GLuint vao = faceted ? meshes_.Faceted(gpu, *item.mesh) : chunkOrder ? gpu.chunkVao : gpu.vao;
  if (!vao) {
    ++stats_.skipped;
    return;
  }
  GLuint texture = (!outline && m.texture) ? UploadTexture(m.texture) : 0;
  if (texture) bits |= kProgramTextured;
  if (gpu.hasColors) bits |= kProgramVertexColors;
  const GlProgram& p = programs_[bits];
  state_.UseProgram(p.id);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, item.world.m);
  if (p.normalMatrix >= 0) {
    Mat3 nm = NormalMatrix(item.world);
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, nm.m);
  }
  glUniform4f(p.color, c.r, c.g, c.b, c.a);
  if (p.secondary >= 0)
    glUniform4f(p.secondary, m.secondary.r, m.secondary.g, m.secondary.b, m.secondary.a);
  if (p.outline >= 0) glUniform1f(p.outline, outline ? item.outlineWidth : 0.0f);
  if (texture) state_.BindTexture(texture);

  // Winding seen on screen flips with every mirror in the camera or the item's transform.
  bool mirrored = (Det3(item.world) * viewDet_) < 0;
  state_.FrontFace(mirrored ? GL_CW : GL_CCW);
  // Outlines are inverted hulls: only the back of the swollen copy shows, as a rim around the
  // silhouette.
  state_.Cull(outline ? GL_FRONT : m.doubleSided ? GL_NONE : GL_BACK);
  state_.Blend(blended);
  state_.BindVertexArray(vao);
  const auto ranges = static_cast<GLsizei>(rangeCounts_.size());
  // One call an item however many chunks show.
  if (faceted)
    glMultiDrawArrays(GL_TRIANGLES, rangeFirsts_.data(), rangeCounts_.data(), ranges);
  else
    glMultiDrawElements(GL_TRIANGLES, rangeCounts_.data(), GL_UNSIGNED_INT, rangeOffsets_.data(),
                        ranges);
  ++stats_.drawCalls;
  for (GLsizei count : rangeCounts_) stats_.triangles += count / 3;
}

void GlRenderer::Submit(const RenderList& list) {
  ++stats_.lists;
  const CameraParams& cam = list.camera;
  glDepthMask(GL_TRUE);
  state_.Reset();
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
  // Overlays are flat on the screen and drawn whole.
  if (list.overlay)
    frustum_.reset();
  else
    frustum_.emplace(viewProj);
  for (const GlProgram& p : programs_)
    if (p.id) SetFrameUniforms(p, list, viewProj);
  for (uint32_t index : DrawOrder(list)) {
    const DrawItem& item = list.items[index];
    if (!item.mesh) {
      ++stats_.skipped;
      continue;
    }
    GpuMesh* gpu = meshes_.Upload(item.mesh);
    if (!gpu) {
      ++stats_.skipped;
      continue;
    }
    DrawItemWith(item, *gpu, false);
    if (item.outlineWidth > 0) DrawItemWith(item, *gpu, true);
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
  meshes_.Sweep();
}

void GlRenderer::EndFrame() {
  if (samples_ > 1) multisample_.Resolve();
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

std::unique_ptr<IRenderer> CreateGlRenderer(IWindow& window, const RendererConfig& config) {
  if (!window.HasGraphicsContext()) {
    Log::Error("Renderer: the window has no OpenGL context");
    return nullptr;
  }
  if (auto* sdl = dynamic_cast<SdlWindow*>(&window)) sdl->MakeCurrent();
  auto r = std::make_unique<GlRenderer>(window, config);
  if (!r->Init()) return nullptr;
  return r;
}

}  // namespace engine
