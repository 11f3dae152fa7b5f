/*
 * Rasterises characters into one page per pixel size and builds textured quads from them. A frame
 * calls Use, then Prepare for its texts, then Commit to bring the textures up to date, and
 * AppendText after that. AppendText changes no page: it looks glyphs up and skips characters the
 * page does not have.
 */
#include "platform/render/glyph_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/rich_text.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace engine {
namespace {

// Past this a page is thrown away and started again: something is asking for a whole script's
// worth of characters at one size, and a taller texture would stop uploading on small GPUs.
constexpr int kMaxPageHeight = 4096;
constexpr int kPageWidth = 1024;

}  // namespace

// Rounds to the nearest pixel and clamps: 13.6 gives 14 and 300 gives 160. Zero, negative and NaN
// sizes give the minimum.
int GlyphCache::PagePixelSize(float size) {
  if (!(size > 0)) return kMinPixelSize;
  return std::clamp(static_cast<int>(std::lround(size)), kMinPixelSize, kMaxPixelSize);
}

void GlyphCache::Use(IFontService& fonts) {
  // Pages are keyed by size alone, so glyphs of two font services would otherwise mix in one page.
  if (fonts_ == &fonts) return;
  fonts_ = &fonts;
  pages_.clear();
}

void GlyphCache::Prepare(std::string_view utf8, int pixelSize) {
  if (!fonts_ || !fonts_->HasGlyphs() || utf8.empty()) return;
  Page& page = pages_[pixelSize];
  // A pixel size of 0 marks a page that the lookup above has just created.
  if (page.atlas.pixelSize == 0) {
    page.atlas.pixelSize = pixelSize;
    page.atlas.width = kPageWidth;
  }
  fonts_->RasterizeGlyphs(utf8, page.atlas);
  if (page.atlas.height > kMaxPageHeight) {
    // Resetting the whole page also drops its texture and upload counts, so Commit builds a new
    // texture for it.
    page = {};
    page.atlas.pixelSize = pixelSize;
    page.atlas.width = kPageWidth;
    fonts_->RasterizeGlyphs(utf8, page.atlas);
  }
}

void GlyphCache::Commit() {
  for (auto& [size, page] : pages_) {
    const GlyphAtlas& a = page.atlas;
    if (a.height <= 0) continue;
    // Glyph count and height stand for the page's contents: when neither has moved since the last
    // upload, the copy is skipped.
    if (page.texture && page.uploadedGlyphs == a.glyphs.size() && page.uploadedHeight == a.height)
      continue;
    RgbaImage image;
    image.width = a.width;
    image.height = a.height;
    image.pixels.resize(static_cast<size_t>(a.width) * a.height * 4);
    // White everywhere; the coverage goes to alpha so the vertex colour tints the text.
    for (size_t i = 0; i < a.alpha.size() && i * 4 + 3 < image.pixels.size(); ++i) {
      uint8_t* p = &image.pixels[i * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = a.alpha[i];
    }
    if (!page.texture) {
      page.texture = std::make_shared<Texture>(std::move(image), true);
    } else {
      // The Texture object stays the same, so pointers handed out by PageTexture see the new
      // picture.
      page.texture->image = std::move(image);
      page.texture->MarkChanged();
    }
    page.uploadedGlyphs = a.glyphs.size();
    page.uploadedHeight = a.height;
  }
}

std::shared_ptr<const Texture> GlyphCache::PageTexture(int pixelSize) const {
  auto it = pages_.find(pixelSize);
  return it == pages_.end() ? nullptr : it->second.texture;
}

void GlyphCache::AppendText(std::string_view utf8, int pixelSize, Vec2 origin, float scale,
                            Color color, bool snap, Mesh& mesh) const {
  auto it = pages_.find(pixelSize);
  if (it == pages_.end() || it->second.atlas.height <= 0) return;
  const GlyphAtlas& a = it->second.atlas;
  // Coordinates are fractions of the page's present height: row 64 is 0.5 in a page 128 high but
  // 0.25 once it has grown to 256.
  const float iw = 1.0f / static_cast<float>(a.width), ih = 1.0f / static_cast<float>(a.height);
  float pen = origin.x;
  float baseline = snap ? std::round(origin.y) : origin.y;
  for (char32_t cp : DecodeUtf8(utf8)) {
    const GlyphInfo* g = a.Find(cp);
    if (!g) continue;
    // A glyph without pixels, such as a space, adds no quad but still moves the pen.
    if (g->w > 0 && g->h > 0) {
      float x0 = pen + g->bearingX * scale;
      // Only the corner is rounded; the pen keeps its fraction, so rounding does not add up along
      // the line.
      if (snap) x0 = std::round(x0);
      float top = baseline + g->bearingY * scale;
      float x1 = x0 + static_cast<float>(g->w) * scale;
      float bottom = top - static_cast<float>(g->h) * scale;
      float u0 = static_cast<float>(g->x) * iw, u1 = static_cast<float>(g->x + g->w) * iw;
      float v0 = static_cast<float>(g->y) * ih, v1 = static_cast<float>(g->y + g->h) * ih;
      const Vec2 corners[4] = {{x0, bottom}, {x1, bottom}, {x1, top}, {x0, top}};
      // Page rows run downwards while y runs upwards, so the bottom corners take v1, the glyph's
      // lower edge.
      const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
      AppendQuad(mesh, corners, uvs, color);
    }
    pen += g->advance * scale;
  }
}

void AppendQuad(Mesh& mesh, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color) {
  auto base = static_cast<uint32_t>(mesh.positions.size());
  for (int i = 0; i < 4; ++i) {
    mesh.positions.push_back({corners[i].x, corners[i].y, 0});
    mesh.uvs.push_back(uvs[i]);
    mesh.colors.push_back(color);
  }
  // Both triangles share the diagonal from bottom-left to top-right and keep the counter-clockwise
  // order of the corners.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

}  // namespace engine
