#include "gl_api.h"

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
  std::string Name() const override { return kGlRendererName; }
  std::string Device() const override { return device_; }
  std::string AntialiasingName() const override;
  bool PresentsLate() const override { return software_; }

 private:
  GLuint UploadTexture(const std::shared_ptr<const Texture>& texture);
  // How an item draws: its program's switches, vertex array, texture and order.
  struct ItemPlan {
    unsigned bits = 0;
    GLuint vao = 0;
    GLuint texture = 0;
    bool faceted = false, blended = false, chunkOrder = false, mirrored = false;
  };
  // False (counted as skipped) when the item cannot be drawn.
  bool Plan(const DrawItem& item, GpuMesh& gpu, bool outline, ItemPlan& plan);
  void DrawItemWith(const DrawItem& item, GpuMesh& gpu, bool outline);
  // Opaque items of one queue and sorting order: under the depth test their order cannot show,
  // so copies of one mesh are drawn together, instanced.
  void DrawOpaqueRun(const RenderList& list, const std::vector<uint32_t>& order, size_t begin,
                     size_t end);
  void DrawInstanced(const std::vector<const DrawItem*>& copies, GpuMesh& gpu,
                     const ItemPlan& plan);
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
  bool software_ = false;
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
  // Copies of one mesh gathered from an opaque run, and their per-copy data.
  struct InstanceGroup {
    uint64_t mesh = 0;
    ItemPlan plan;
    bool doubleSided = false;
    GpuMesh* gpu = nullptr;
    std::vector<const DrawItem*> copies;
  };
  std::vector<InstanceGroup> groups_;
  size_t usedGroups_ = 0;
  std::vector<float> instanceData_;
  GLuint instanceVbo_ = 0;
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
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  for (const GlProgram& p : programs_)
    if (p.id) glDeleteProgram(p.id);
}

bool GlRenderer::Init() {
  int version = GlVersion();
  if (version < 33) {
    Log::Error("Renderer: OpenGL " + std::to_string(version / 10) + "." +
               std::to_string(version % 10) + " is below the 3.3 this renderer needs");
    return false;
  }
  for (unsigned bits = 0; bits < kProgramVariants; ++bits)
    if (IsProgramVariant(bits) && !BuildProgram(bits, programs_[bits])) return false;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  GlEnableMultisample();
  device_ = GlDeviceName();
  glGetIntegerv(GL_SAMPLES, &windowSamples_);
  software_ = IsSoftwareRasterizer(device_);
  if (windowSamples_ <= 1 && (config_.antialiasing == Antialiasing::Multisample ||
                              (config_.antialiasing == Antialiasing::Automatic && !software_)))
    samples_ = config_.samples;
  Log::Info("Renderer: " + device_ + ", OpenGL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", antialiasing " +
            (windowSamples_ > 1 ? std::to_string(windowSamples_) + "x (window)"
             : samples_ > 1     ? std::to_string(samples_) + "x multisampling"
             : software_        ? "off on a software rasteriser"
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

bool GlRenderer::Plan(const DrawItem& item, GpuMesh& gpu, bool outline, ItemPlan& plan) {
  const Material& m = item.material;
  const bool sea = !outline && m.shader == ShaderKind::Sea;
  const Color c = outline ? item.outlineColor : m.color;
  plan = {};
  plan.blended = outline ? c.a < 0.999f : m.Blended();
  // Chunk order is free to differ from the mesh's own where nothing shows through: opaque
  // items, and the sea, a surface that never lies over itself.
  plan.chunkOrder = gpu.chunks.size() > 1 && (!plan.blended || sea);
  if (outline || m.shader == ShaderKind::Unlit)
    plan.bits |= kProgramUnlit;
  else if (sea)
    plan.bits |= kProgramSea;
  else if (!item.mesh->flatShaded)
    plan.bits |= kProgramSmooth;
  else if (plan.chunkOrder || gpu.chunks.size() <= 1)
    plan.bits |= kProgramFaceted;
  // Faceted drawing lights each triangle once in the vertex stage instead of in every pixel.
  plan.faceted = plan.bits & (kProgramSea | kProgramFaceted);
  plan.vao = plan.faceted      ? meshes_.Faceted(gpu, *item.mesh)
             : plan.chunkOrder ? gpu.chunkVao
                               : gpu.vao;
  if (!plan.vao) {
    ++stats_.skipped;
    return false;
  }
  plan.texture = (!outline && m.texture) ? UploadTexture(m.texture) : 0;
  if (plan.texture) plan.bits |= kProgramTextured;
  if (gpu.hasColors) plan.bits |= kProgramVertexColors;
  // Winding seen on screen flips with every mirror in the camera or the item's transform.
  plan.mirrored = (Det3(item.world) * viewDet_) < 0;
  return true;
}

void GlRenderer::DrawItemWith(const DrawItem& item, GpuMesh& gpu, bool outline) {
  const Material& m = item.material;
  const bool sea = !outline && m.shader == ShaderKind::Sea;
  const bool blended = outline ? item.outlineColor.a < 0.999f : m.Blended();
  // As Plan decides it; the ranges come first so that unseen items cost no upload.
  const bool chunked = gpu.chunks.size() > 1 && (!blended || sea);
  // Waves lift the sea's surface and outlines swell a model beyond the mesh's own bounds.
  const float margin = sea ? 0.5f : outline ? item.outlineWidth : 0.0f;
  if (!VisibleRanges(gpu, item.world, margin, chunked)) {
    ++stats_.culled;
    return;
  }
  ItemPlan plan;
  if (!Plan(item, gpu, outline, plan)) return;
  const GlProgram& p = programs_[plan.bits];
  state_.UseProgram(p.id);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, item.world.m);
  if (p.normalMatrix >= 0) {
    Mat3 nm = NormalMatrix(item.world);
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, nm.m);
  }
  const Color c = outline ? item.outlineColor : m.color;
  glUniform4f(p.color, c.r, c.g, c.b, c.a);
  if (p.secondary >= 0)
    glUniform4f(p.secondary, m.secondary.r, m.secondary.g, m.secondary.b, m.secondary.a);
  if (p.outline >= 0) glUniform1f(p.outline, outline ? item.outlineWidth : 0.0f);
  if (plan.texture) state_.BindTexture(plan.texture);
  state_.FrontFace(plan.mirrored ? GL_CW : GL_CCW);
  // Outlines are inverted hulls: only the back of the swollen copy shows, as a rim around the
  // silhouette.
  state_.Cull(outline ? GL_FRONT : m.doubleSided ? GL_NONE : GL_BACK);
  state_.Blend(plan.blended);
  state_.BindVertexArray(plan.vao);
  const auto ranges = static_cast<GLsizei>(rangeCounts_.size());
  // One call an item however many chunks show.
  if (plan.faceted)
    GlMultiDrawArrays(GL_TRIANGLES, rangeFirsts_.data(), rangeCounts_.data(), ranges);
  else
    GlMultiDrawElements(GL_TRIANGLES, rangeCounts_.data(), GL_UNSIGNED_INT, rangeOffsets_.data(),
                        ranges);
  ++stats_.drawCalls;
  for (GLsizei count : rangeCounts_) stats_.triangles += count / 3;
}

void GlRenderer::DrawInstanced(const std::vector<const DrawItem*>& copies, GpuMesh& gpu,
                               const ItemPlan& plan) {
  constexpr int kFloats = 20;  // a column-major matrix and a colour
  instanceData_.clear();
  for (const DrawItem* item : copies) {
    instanceData_.insert(instanceData_.end(), item->world.m, item->world.m + 16);
    const Color c = item->material.color;
    instanceData_.insert(instanceData_.end(), {c.r, c.g, c.b, c.a});
  }
  if (!instanceVbo_) glGenBuffers(1, &instanceVbo_);
  const GlProgram& p = programs_[plan.bits | kProgramInstanced];
  state_.UseProgram(p.id);
  if (plan.texture) state_.BindTexture(plan.texture);
  state_.FrontFace(plan.mirrored ? GL_CW : GL_CCW);
  state_.Cull(copies.front()->material.doubleSided ? GL_NONE : GL_BACK);
  state_.Blend(false);
  state_.BindVertexArray(plan.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
               instanceData_.data(), GL_STREAM_DRAW);
  const GLsizei stride = kFloats * sizeof(float);
  for (GLuint i = 0; i < 5; ++i) {
    const GLuint slot = i < 4 ? kAttribInstanceModel + i : kAttribInstanceTint;
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(
        slot, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(i) * 4 * sizeof(float)));
    glVertexAttribDivisor(slot, 1);
  }
  const auto count = static_cast<GLsizei>(copies.size());
  if (plan.faceted)
    glDrawArraysInstanced(GL_TRIANGLES, 0, gpu.indexCount, count);
  else
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
  // The vertex array serves single draws too, which read no copies.
  for (GLuint slot = kAttribInstanceModel; slot <= kAttribInstanceTint; ++slot)
    glDisableVertexAttribArray(slot);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(gpu.indexCount / 3) * count;
}

void GlRenderer::DrawOpaqueRun(const RenderList& list, const std::vector<uint32_t>& order,
                               size_t begin, size_t end) {
  usedGroups_ = 0;
  for (size_t k = begin; k < end; ++k) {
    const DrawItem& item = list.items[order[k]];
    if (!item.mesh) {
      ++stats_.skipped;
      continue;
    }
    GpuMesh* gpu = meshes_.Upload(item.mesh);
    if (!gpu) {
      ++stats_.skipped;
      continue;
    }
    // Outlined items and chunked meshes draw one by one; so do smooth-shaded ones, whose
    // normals need each copy's own normal matrix.
    ItemPlan plan;
    const bool single = item.outlineWidth > 0 || gpu->chunks.size() > 1;
    if (!single && !Plan(item, *gpu, false, plan)) continue;
    if (single || !(plan.bits & (kProgramUnlit | kProgramFaceted))) {
      DrawItemWith(item, *gpu, false);
      if (item.outlineWidth > 0) DrawItemWith(item, *gpu, true);
      continue;
    }
    if (!frustum_->MayShow(gpu->bounds, item.world)) {
      ++stats_.culled;
      continue;
    }
    InstanceGroup* group = nullptr;
    for (size_t g = 0; g < usedGroups_ && !group; ++g) {
      InstanceGroup& candidate = groups_[g];
      if (candidate.mesh == item.mesh->Id() && candidate.plan.bits == plan.bits &&
          candidate.plan.texture == plan.texture && candidate.plan.mirrored == plan.mirrored &&
          candidate.doubleSided == item.material.doubleSided)
        group = &candidate;
    }
    if (!group) {
      if (usedGroups_ == groups_.size()) groups_.emplace_back();
      group = &groups_[usedGroups_++];
      group->mesh = item.mesh->Id();
      group->plan = plan;
      group->doubleSided = item.material.doubleSided;
      group->gpu = gpu;
      group->copies.clear();
    }
    group->copies.push_back(&item);
  }
  for (size_t g = 0; g < usedGroups_; ++g) {
    InstanceGroup& group = groups_[g];
    if (group.copies.size() == 1)
      DrawItemWith(*group.copies.front(), *group.gpu, false);
    else
      DrawInstanced(group.copies, *group.gpu, group.plan);
  }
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
  const std::vector<uint32_t> order = DrawOrder(list);
  for (size_t i = 0; i < order.size();) {
    const DrawItem& first = list.items[order[i]];
    size_t end = i + 1;
    if (!list.overlay && !first.material.Blended()) {
      auto sameRun = [&](const DrawItem& other) {
        return !other.material.Blended() && other.material.Queue() == first.material.Queue() &&
               other.sortingOrder == first.sortingOrder;
      };
      while (end < order.size() && sameRun(list.items[order[end]])) ++end;
      DrawOpaqueRun(list, order, i, end);
      // Each queue of solids up to the ordinary ones is handed over as it ends: a software
      // rasteriser's threads rasterise it (the sea, drawn first, is most of their work) while
      // the queues after it are still being submitted on this one, and a GPU starts sooner.
      if (first.material.Queue() <= Material::kOpaqueQueue && end < order.size() &&
          list.items[order[end]].material.Queue() != first.material.Queue())
        glFlush();
      i = end;
      continue;
    }
    i = end;
    if (!first.mesh) {
      ++stats_.skipped;
      continue;
    }
    GpuMesh* gpu = meshes_.Upload(first.mesh);
    if (!gpu) {
      ++stats_.skipped;
      continue;
    }
    DrawItemWith(first, *gpu, false);
    if (first.outlineWidth > 0) DrawItemWith(first, *gpu, true);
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
