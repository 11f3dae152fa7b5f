/*
 * Turns interface items into textured triangle meshes for the render lists. Build prepares the
 * glyphs of all text first, then walks the canvases in order and the labels last. AddCanvas
 * appends each item to the mesh Open returns; a change of texture makes Open pass the finished
 * batch to Close, which adds it to the list. Labels skip the batching and get a mesh each. Meshes
 * come from a pool rewound at every Build, while atlas textures stay cached between frames.
 */
#include "platform/render/ui_renderer.h"

#include "platform/gui/sprite_atlas.h"
#include "platform/log/log.h"
#include "platform/render/image_file.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/render/ui_geometry.h"

namespace engine {
namespace {

Material UiMaterial(std::shared_ptr<const Texture> texture) {
  Material m;
  m.shader = ShaderKind::Unlit;
  m.transparent = true;
  m.doubleSided = true;
  m.texture = std::move(texture);
  return m;
}

// Build prepares glyphs at this size and AddCanvas draws with it, so both must ask here to reach
// the same page.
int TextPixels(const UiTextRun& run, bool world) {
  return world ? UiRenderer::kWorldTextPixels : GlyphCache::PagePixelSize(run.size);
}

}  // namespace

std::shared_ptr<const Texture> UiRenderer::TextureFor(const UiQuad& q) {
  if (!q.texture.empty()) return LoadTextureResource(q.texture);
  if (q.atlas.empty() || q.sprite.empty()) return nullptr;
  if (auto it = atlasTextures_.find(q.atlas); it != atlasTextures_.end()) return it->second;
  // The slot exists before the load, so an atlas that fails or has no image is remembered as null
  // and not tried again.
  std::shared_ptr<const Texture>& slot = atlasTextures_[q.atlas];
  auto atlas = SpriteAtlas::Load(q.atlas);
  // An atlas with sizes only (what headless runs need) draws its sprites as plain colour.
  if (atlas && !atlas->image.empty())
    slot = LoadTextureResource("Atlas/" + q.atlas + "/" + atlas->image);
  return slot;
}

std::shared_ptr<Mesh> UiRenderer::NextMesh() {
  if (usedMeshes_ == meshes_.size()) meshes_.push_back(std::make_shared<Mesh>());
  // A reference into the pool, so a replacement mesh takes over the slot. The pool's own share
  // counts as one; more means another holder.
  std::shared_ptr<Mesh>& m = meshes_[usedMeshes_++];
  // A mesh the renderer may still be holding from the last frame is not edited under it.
  if (m.use_count() > 1) m = std::make_shared<Mesh>();
  m->Clear();
  return m;
}

Mesh& UiRenderer::Open(RenderList& out, const Mat4& world, std::shared_ptr<const Texture> texture) {
  // The mesh is tested too because a null texture is a valid batch of plain colour quads, and an
  // empty batch also has a null texture.
  if (open_.mesh && open_.texture == texture) return *open_.mesh;
  Close(out, world);
  open_.texture = std::move(texture);
  open_.mesh = NextMesh();
  return *open_.mesh;
}

void UiRenderer::Close(RenderList& out, const Mat4& world) {
  if (!open_.mesh) return;
  // Text that produced no triangles leaves an empty mesh, which is not worth a draw call.
  if (!open_.mesh->indices.empty()) {
    open_.mesh->MarkChanged();
    out.Add(open_.mesh, UiMaterial(open_.texture), world);
    ++stats_.batches;
  }
  open_ = {};
}

void UiRenderer::AddCanvas(const UiDrawCanvas& canvas, RenderList& out, const Mat4& world) {
  worldCanvas_ = canvas.worldSpace;
  for (const UiDrawItem& item : canvas.items) {
    if (item.kind == UiDrawItem::Kind::Text) {
      const UiTextRun& run = item.text;
      int pixels = TextPixels(run, worldCanvas_);
      auto page = glyphs_.PageTexture(pixels);
      if (!page) continue;
      Mesh& mesh = Open(out, world, page);
      size_t before = mesh.positions.size();
      // World text of size 24 on the 48 pixel page is drawn at scale 0.5.
      float scale = run.size / static_cast<float>(pixels);
      glyphs_.AppendText(run.text, pixels, run.origin, scale, run.color,
                         !worldCanvas_ && std::fabs(scale - 1) < 1e-3f, mesh);
      stats_.glyphs += static_cast<int>((mesh.positions.size() - before) / 4);
      continue;
    }
    const UiQuad& q = item.quad;
    std::vector<Vec2> fan = UiFillFan(q);
    // Tested before Open, so a quad with nothing to show does not split the running batch.
    if (fan.size() < 3) continue;
    Mesh& mesh = Open(out, world, TextureFor(q));
    // Taken after Open, since a new mesh starts again at vertex 0.
    auto base = static_cast<uint32_t>(mesh.positions.size());
    for (Vec2 f : fan) {
      Vec2 p = UiQuadPoint(q, f);
      mesh.positions.push_back({p.x, p.y, 0});
      mesh.uvs.push_back(UiQuadUv(q, f));
      mesh.colors.push_back(q.color);
    }
    // Four points make the triangles 0, 1, 2 and 0, 2, 3.
    for (uint32_t i = 1; i + 1 < fan.size(); ++i) {
      mesh.indices.push_back(base);
      mesh.indices.push_back(base + i);
      mesh.indices.push_back(base + i + 1);
    }
    ++stats_.quads;
  }
  // The next canvas may have another transform or list, so no batch runs on past its canvas.
  Close(out, world);
}

void UiRenderer::AddLabel(const UiWorldLabel& label, IFontService& fonts, RenderList& out) {
  const int pixels = kWorldTextPixels;
  auto page = glyphs_.PageTexture(pixels);
  if (!page || label.text.empty() || !(label.size > 0)) return;
  std::vector<std::string> lines;
  // Blank lines are kept, a trailing one included, and take up height like the others.
  for (size_t start = 0;;) {
    size_t end = label.text.find('\n', start);
    lines.push_back(label.text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const float scale = label.size / static_cast<float>(pixels);
  // Measured at the page's pixel size and then scaled like the glyphs, so the layout matches what
  // is drawn.
  const FontMetrics m = fonts.Metrics(static_cast<float>(pixels));
  const float line = m.lineHeight * scale;
  const float height = line * static_cast<float>(lines.size());
  // With y up, the block hangs down from top: two lines of 1.2 are 2.4 high, so row 1 puts top at
  // 1.2 and centres the block on the origin.
  float top = label.row <= 0 ? 0 : label.row == 1 ? height / 2 : height;
  std::vector<Vec2> starts;
  for (size_t i = 0; i < lines.size(); ++i) {
    float width = fonts.MeasureWidth(lines[i], static_cast<float>(pixels)) * scale;
    float x = label.column <= 0 ? 0 : label.column == 1 ? -width / 2 : -width;
    starts.push_back({x, top - m.ascent * scale - line * static_cast<float>(i)});
  }
  std::shared_ptr<Mesh> mesh = NextMesh();
  // One mesh keeps its triangles' order when blended: the shadow's letters go in first.
  const float drop = label.size / 16;
  // Starts at pass 1 when the shadow is fully transparent, which leaves just the text itself.
  for (int pass = label.shadow.a > 0 ? 0 : 1; pass < 2; ++pass) {
    const Color color = pass == 0 ? label.shadow : label.color;
    const Vec2 offset = pass == 0 ? Vec2{drop, -drop} : Vec2{};
    for (size_t i = 0; i < lines.size(); ++i) {
      size_t before = mesh->positions.size();
      glyphs_.AppendText(lines[i], pixels, starts[i] + offset, scale, color, false, *mesh);
      stats_.glyphs += static_cast<int>((mesh->positions.size() - before) / 4);
    }
  }
  if (mesh->indices.empty()) return;
  mesh->MarkChanged();
  // A text in the world is there to be read: it draws after the world's other blended things
  // (the catch cone, rings, wakes), still hidden by whatever solid stands in front of it.
  Material material = UiMaterial(page);
  material.renderQueue = kWorldTextQueue;
  out.Add(mesh, material, label.world);
  ++stats_.labels;
}

void UiRenderer::Build(const UiDrawList& ui, IFontService& fonts, RenderList& world,
                       RenderList& overlay, const std::vector<UiWorldLabel>& labels) {
  stats_ = {};
  // Hands the pooled meshes out again from the first.
  usedMeshes_ = 0;
  open_ = {};
  glyphs_.Use(fonts);
  // Every glyph first: a page that grows moves the texture coordinates of what it held.
  for (const UiDrawCanvas& c : ui.canvases)
    for (const UiDrawItem& item : c.items)
      if (item.kind == UiDrawItem::Kind::Text)
        glyphs_.Prepare(item.text.text, TextPixels(item.text, c.worldSpace));
  for (const UiWorldLabel& l : labels) glyphs_.Prepare(l.text, kWorldTextPixels);
  // Must come after the last Prepare and before AddCanvas or AddLabel reads a page.
  glyphs_.Commit();

  overlay.Clear();
  overlay.overlay = true;
  overlay.time = world.time;
  overlay.camera = CameraParams::ScreenSpaceBottomUp(ui.screenSize.x, ui.screenSize.y);
  for (const UiDrawCanvas& c : ui.canvases) {
    if (c.worldSpace)
      AddCanvas(c, world, c.canvasToWorld);
    else
      AddCanvas(c, overlay, Mat4());
  }
  for (const UiWorldLabel& l : labels) AddLabel(l, fonts, world);
}

}  // namespace engine
