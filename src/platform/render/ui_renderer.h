#pragma once
// Turns the interface's draw list into render items: screen-space canvases into one overlay list
// drawn over the world in canvas order, world-space canvases into blended items of the world's
// own list. Consecutive quads that wear the same picture share one mesh, so a window of a few
// dozen elements costs a handful of draw calls.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/draw_list.h"
#include "platform/render/glyph_cache.h"
#include "platform/render/render_list.h"

namespace engine {

class IFontService;
class Texture;

struct UiRenderStats {
  int quads = 0;
  int glyphs = 0;
  int batches = 0;
  int labels = 0;
};

// A text standing in the world: lines in the x-y plane of its transform, anchored at its origin
// (column 0 left, 1 centre, 2 right; row 0 top, 1 middle, 2 bottom).
struct UiWorldLabel {
  std::string text;
  float size = 1;  // font size in world units
  Color color{1, 1, 1, 1};
  int column = 1, row = 1;
  Mat4 world;
  // Drawn first, offset down and right by a sixteenth of the size; alpha 0 for none.
  Color shadow{0, 0, 0, 0};
};

class UiRenderer {
 public:
  // World-space canvases of a world canvas draw at this page size, scaled to their units.
  static constexpr int kWorldTextPixels = 48;
  // World labels' render queue: after every other blended item of the world.
  static constexpr int kWorldTextQueue = Material::kTransparentQueue + 100;

  // Appends world-space canvases to world and fills overlay (cleared first) with the rest.
  // World labels join the world list too; they share the glyph pages of world-space canvases.
  void Build(const UiDrawList& ui, IFontService& fonts, RenderList& world, RenderList& overlay,
             const std::vector<UiWorldLabel>& labels = {});
  const UiRenderStats& Stats() const { return stats_; }
  // A frame with nothing to build.
  void ClearStats() { stats_ = {}; }
  GlyphCache& Glyphs() { return glyphs_; }

  // The picture a quad wears: its atlas's image or its raw texture; null draws plain colour.
  std::shared_ptr<const Texture> TextureFor(const UiQuad& quad);

 private:
  struct Batch {
    std::shared_ptr<const Texture> texture;
    std::shared_ptr<Mesh> mesh;
  };
  void AddCanvas(const UiDrawCanvas& canvas, RenderList& out, const Mat4& world);
  void AddLabel(const UiWorldLabel& label, IFontService& fonts, RenderList& out);
  Mesh& Open(RenderList& out, const Mat4& world, std::shared_ptr<const Texture> texture);
  void Close(RenderList& out, const Mat4& world);
  std::shared_ptr<Mesh> NextMesh();

  GlyphCache glyphs_;
  std::map<std::string, std::shared_ptr<const Texture>> atlasTextures_;
  std::vector<std::shared_ptr<Mesh>> meshes_;
  size_t usedMeshes_ = 0;
  Batch open_;
  bool worldCanvas_ = false;
  UiRenderStats stats_;
};

}  // namespace engine
