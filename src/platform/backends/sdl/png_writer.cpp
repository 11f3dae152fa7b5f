/*
 * Writes an RGBA image to a PNG file through stb_image_write, logging and returning false when it
 * cannot.
 */
#include <stb_image_write.h>

#include "platform/log/log.h"
#include "platform/render/renderer.h"

namespace engine {

bool WritePng(const RgbaImage& image, const std::string& path) {
  // stb reads width * height * 4 bytes without knowing the buffer's size, so a 2x2 image must hold
  // exactly 16.
  if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("Screenshot: no picture to write to \"" + path + "\"");
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                      image.width * 4)) {
    Log::Error("Screenshot: could not write \"" + path + "\"");
    return false;
  }
  return true;
}

}  // namespace engine
