#pragma once
// Text metrics and glyph pictures. The FreeType backend finds its font through fontconfig; when
// no font can be had, a metrics-only service with a fixed advance stands in so headless runs and
// layouts still work.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FontMetrics {
  float ascent = 0;   // above the baseline, positive
  float descent = 0;  // below the baseline, positive
  float lineHeight = 0;
};

struct GlyphInfo {
  uint32_t codepoint = 0;
  int x = 0, y = 0, w = 0, h = 0;  // place in the atlas buffer, y down from the top row
  float bearingX = 0, bearingY = 0;
  float advance = 0;
};

// An alpha-only picture holding glyphs packed in rows, for a renderer to upload.
struct GlyphAtlas {
  int pixelSize = 0;
  int width = 512;
  int height = 0;
  std::vector<uint8_t> alpha;  // width * height, row 0 at the top
  std::vector<GlyphInfo> glyphs;
  int cursorX = 0, cursorY = 0, rowHeight = 0;
  const GlyphInfo* Find(uint32_t codepoint) const;
};

class IFontService {
 public:
  virtual ~IFontService() = default;
  // The font file in use, or "" for the metrics-only fallback.
  virtual std::string FontFile() const = 0;
  virtual bool HasGlyphs() const = 0;
  // Advance width of a UTF-8 line at a pixel size (kerning included when the font has it).
  virtual float MeasureWidth(std::string_view utf8, float pixelSize) = 0;
  virtual FontMetrics Metrics(float pixelSize) = 0;
  // Adds the glyphs of the text that the atlas lacks; false when the service has no glyphs.
  virtual bool RasterizeGlyphs(std::string_view utf8, GlyphAtlas& atlas) = 0;
};

// Metrics only: every character advances by the same fraction of the size.
std::unique_ptr<IFontService> CreateFixedAdvanceFontService();
// Defined by the freetype backend (engine_backend_freetype). Falls back to the fixed advance,
// logging once, when fontconfig finds no font for the family.
std::unique_ptr<IFontService> CreateFreeTypeFontService(const std::string& family = "DejaVu Sans");

}  // namespace engine
