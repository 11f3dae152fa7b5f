// Text metrics and glyph pictures from the font file font_file.h finds.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "font_file.h"
#include "platform/gui/font_service.h"
#include "platform/gui/rich_text.h"
#include "platform/log/log.h"

namespace engine {
namespace {

// Advances are read once, unhinted, at this size and scaled: unhinted outlines scale linearly.
constexpr int kMeasureSize = 64;

// Owns the library and the face. Measuring and rasterizing share that one face and its current
// pixel size, so each sets the size it needs before loading glyphs.
class FreeTypeFontService : public IFontService {
 public:
  FreeTypeFontService(FT_Library lib, FT_Face face, std::string file)
      : lib_(lib), face_(face), file_(std::move(file)) {}
  // The face goes first, because closing the library also frees the faces opened from it.
  ~FreeTypeFontService() override {
    FT_Done_Face(face_);
    FT_Done_FreeType(lib_);
  }

  std::string FontFile() const override { return file_; }
  bool HasGlyphs() const override { return true; }

  // Sums advances and kerning at kMeasureSize, then scales: a total of 96 at size 64 becomes 24 at
  // a pixelSize of 16.
  float MeasureWidth(std::string_view utf8, float pixelSize) override {
    std::u32string text = DecodeUtf8(utf8);
    SetSize(kMeasureSize);
    float units = 0;
    FT_UInt previous = 0;
    bool kerning = FT_HAS_KERNING(face_);
    for (char32_t cp : text) {
      FT_UInt index = FT_Get_Char_Index(face_, cp);
      // Index 0 means the font lacks the character, so no kerning is looked up on either side of
      // it.
      if (kerning && previous && index) {
        FT_Vector k;
        if (FT_Get_Kerning(face_, previous, index, FT_KERNING_UNFITTED, &k) == 0)
          units += static_cast<float>(k.x) / 64.0f;
      }
      units += Advance(cp, index);
      previous = index;
    }
    return units * pixelSize / kMeasureSize;
  }

  // The face's values are in font units: an ascender of 800 with 1000 units per EM gives 16 at 20
  // pixels. The descender is negated because FreeType counts below the baseline as negative.
  FontMetrics Metrics(float pixelSize) override {
    float perUnit = pixelSize / static_cast<float>(face_->units_per_EM);
    return {static_cast<float>(face_->ascender) * perUnit,
            static_cast<float>(-face_->descender) * perUnit,
            static_cast<float>(face_->height) * perUnit};
  }

  // Packs glyphs in rows from left to right, continuing from the atlas's cursor, so repeated calls
  // can extend one atlas. Characters that fail to load or are too wide are left out, and the
  // result is still true.
  bool RasterizeGlyphs(std::string_view utf8, GlyphAtlas& atlas) override {
    if (atlas.pixelSize <= 0 || atlas.width <= 0) return false;
    SetSize(atlas.pixelSize);
    for (char32_t cp : DecodeUtf8(utf8)) {
      if (atlas.Find(cp)) continue;
      if (FT_Load_Char(face_, cp, FT_LOAD_RENDER) != 0) continue;
      FT_GlyphSlot g = face_->glyph;
      const FT_Bitmap& bm = g->bitmap;
      int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
      if (w + 1 > atlas.width) continue;
      // In an atlas 256 wide with the cursor at 250, a glyph 10 wide needs 261, so it starts a new
      // row below the tallest glyph of this one.
      if (atlas.cursorX + w + 1 > atlas.width) {
        atlas.cursorX = 0;
        atlas.cursorY += atlas.rowHeight + 1;
        atlas.rowHeight = 0;
      }
      int need = atlas.cursorY + h + 1;
      if (need > atlas.height) {
        // At least doubles the height to keep resizes rare. The width stays fixed, so pixels
        // already stored keep their row and column.
        int grown = std::max(need, std::max(atlas.height * 2, atlas.pixelSize * 2));
        atlas.alpha.resize(static_cast<size_t>(atlas.width) * grown, 0);
        atlas.height = grown;
      }
      // Copied row by row because the bitmap's pitch can differ from its width.
      for (int row = 0; row < h; ++row)
        std::memcpy(
            &atlas.alpha[static_cast<size_t>(atlas.cursorY + row) * atlas.width + atlas.cursorX],
            bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, w);
      atlas.glyphs.push_back({static_cast<uint32_t>(cp), atlas.cursorX, atlas.cursorY, w, h,
                              static_cast<float>(g->bitmap_left), static_cast<float>(g->bitmap_top),
                              static_cast<float>(g->advance.x) / 64.0f});
      atlas.cursorX += w + 1;
      atlas.rowHeight = std::max(atlas.rowHeight, h);
    }
    return true;
  }

 private:
  void SetSize(int pixels) {
    if (pixels == currentSize_) return;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
    currentSize_ = pixels;
  }
  // The cache is keyed by character alone, so the face must be at kMeasureSize when this is
  // called. A failed load is cached as 0.
  float Advance(char32_t cp, FT_UInt index) {
    if (auto it = advances_.find(cp); it != advances_.end()) return it->second;
    float adv = 0;
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
      adv = static_cast<float>(face_->glyph->advance.x) / 64.0f;
    advances_[cp] = adv;
    return adv;
  }

  FT_Library lib_;
  FT_Face face_;
  std::string file_;
  int currentSize_ = 0;
  std::unordered_map<char32_t, float> advances_;
};

}  // namespace

// Any failure yields the fixed-advance service, never null; the warning appears once per process,
// whatever the family.
std::unique_ptr<IFontService> CreateFreeTypeFontService(const std::string& family) {
  static bool warned = false;
  auto fallback = [&](const std::string& why) {
    if (!warned) {
      warned = true;
      Log::Warning("Font '" + family + "': " + why + "; text is measured with a fixed advance");
    }
    return CreateFixedAdvanceFontService();
  };
  std::string file = FindFontFile(family);
  if (file.empty()) return fallback(kFontFinder + std::string(" found no font"));
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return fallback("FreeType did not start");
  FT_Face face = nullptr;
  // A font without scalable outlines is refused even though it opened, so its face has to be
  // closed before the library.
  if (FT_New_Face(lib, file.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return fallback("cannot read " + file);
  }
  return std::make_unique<FreeTypeFontService>(lib, face, std::move(file));
}

}  // namespace engine
