/*
 * Finds glyphs in an atlas by code point, and provides a font service that works out widths and
 * line metrics by arithmetic alone.
 */
#include "platform/gui/font_service.h"
#include "platform/gui/rich_text.h"

namespace engine {

// The pointer goes stale once glyphs grows.
const GlyphInfo* GlyphAtlas::Find(uint32_t codepoint) const {
  for (const GlyphInfo& g : glyphs)
    if (g.codepoint == codepoint) return &g;
  return nullptr;
}

namespace {

class FixedAdvanceFontService : public IFontService {
 public:
  std::string FontFile() const override { return {}; }
  bool HasGlyphs() const override { return false; }
  // Counts characters, not bytes: four at size 20 measure 4 * 20 * 0.55 = 44.
  float MeasureWidth(std::string_view utf8, float pixelSize) override {
    return static_cast<float>(DecodeUtf8(utf8).size()) * pixelSize * kAdvance;
  }
  // Ascent and descent add up to the pixel size.
  FontMetrics Metrics(float pixelSize) override {
    return {pixelSize * 0.76f, pixelSize * 0.24f, pixelSize * 1.16f};
  }
  bool RasterizeGlyphs(std::string_view, GlyphAtlas&) override { return false; }

 private:
  // About the mean advance of a sans-serif Latin font.
  static constexpr float kAdvance = 0.55f;
};

}  // namespace

std::unique_ptr<IFontService> CreateFixedAdvanceFontService() {
  return std::make_unique<FixedAdvanceFontService>();
}

}  // namespace engine
