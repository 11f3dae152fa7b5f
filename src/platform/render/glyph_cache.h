#pragma once
// Glyph pages for drawn text: one alpha picture per pixel size, filled from the font service as
// texts ask for characters, and turned into textured quads. Interface labels and 3D labels share
// it, so a character is rasterised once per size whichever draws it.
#include <map>
#include <memory>
#include <string_view>

#include "platform/gui/font_service.h"
#include "platform/math/vec.h"

namespace engine {

class Mesh;
class Texture;

class GlyphCache {
 public:
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 160;

  // A size the pages keep: whole pixels within the limits.
  static int PagePixelSize(float size);

  // Forgets every page when the font service is another one than before.
  void Use(IFontService& fonts);
  // Adds the text's missing glyphs to the page of that size. Call it for every text of a frame
  // before building any quads: a page may grow, which moves its texture coordinates.
  void Prepare(std::string_view utf8, int pixelSize);
  // Brings the pages' textures up to date; call after the Prepare calls of a frame.
  void Commit();
  // The page's texture; null when the fonts have no glyphs or nothing was prepared.
  std::shared_ptr<const Texture> PageTexture(int pixelSize) const;

  // Appends one quad a glyph, from the left end of the baseline. scale is output units per page
  // pixel; snap puts glyph corners on whole units (crisp screen text at scale 1).
  void AppendText(std::string_view utf8, int pixelSize, Vec2 origin, float scale, Color color,
                  bool snap, Mesh& mesh) const;
  int PageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Page {
    GlyphAtlas atlas;
    std::shared_ptr<Texture> texture;
    size_t uploadedGlyphs = 0;
    int uploadedHeight = 0;
  };
  IFontService* fonts_ = nullptr;
  std::map<int, Page> pages_;
};

// Appends a quad of two triangles, corners counter-clockwise from the bottom-left.
void AppendQuad(Mesh& mesh, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color);

}  // namespace engine
