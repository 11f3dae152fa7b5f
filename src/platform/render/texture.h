#pragma once
// A picture a material can wear: glyph atlases for labels, sprites, soft particle dots. Kept as
// plain pixels; the backend uploads it once and again only when its version moves.
#include <cstdint>

#include "platform/render/renderer.h"

namespace engine {

class Texture {
 public:
  Texture();
  explicit Texture(RgbaImage image, bool smooth = true);
  Texture(const Texture& other);
  Texture& operator=(const Texture& other);

  RgbaImage image;
  // Linear filtering; false keeps hard pixel edges.
  bool smooth = true;
  // Smaller copies for drawing it small (a sprite atlas), so an icon stays crisp at any size.
  bool mipmaps = false;

  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }
  void MarkChanged() { ++version_; }

  // A round dot, opaque in the middle and fading to nothing at the rim: the default particle.
  static Texture SoftDot(int size = 32);

 private:
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace engine
