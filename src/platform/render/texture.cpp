/*
 * Numbers textures and paints a soft dot. A copy takes the pixels and settings under a new id,
 * while assignment keeps the target's id and raises its version, so an id stays with one object
 * for its whole life.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
std::atomic<uint64_t> gNextTextureId{1};
}

Texture::Texture() : id_(gNextTextureId++) {}

Texture::Texture(RgbaImage img, bool smoothFilter)
    : image(std::move(img)), smooth(smoothFilter), id_(gNextTextureId++) {}

Texture::Texture(const Texture& o)
    : image(o.image), smooth(o.smooth), mipmaps(o.mipmaps), id_(gNextTextureId++) {}

Texture& Texture::operator=(const Texture& o) {
  if (this == &o) return *this;
  image = o.image;
  smooth = o.smooth;
  mipmaps = o.mipmaps;
  MarkChanged();
  return *this;
}

Texture Texture::SoftDot(int size) {
  // A size of 1 would make c zero, and c is a divisor below.
  size = std::max(size, 2);
  RgbaImage img;
  img.width = img.height = size;
  img.pixels.resize(static_cast<size_t>(size) * size * 4);
  const float c = (size - 1) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / c;
      // Solid out to half the radius, then fading: d = 0.75 gives 0.5.
      float a = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
      uint8_t* p = &img.pixels[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  return Texture(std::move(img), true);
}

}  // namespace engine
