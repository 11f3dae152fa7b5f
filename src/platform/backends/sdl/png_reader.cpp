/*
 * Turns encoded picture bytes in memory into a packed RGBA image through stb_image, giving a
 * reason when it fails.
 */
#include <stb_image.h>

#include "platform/render/image_file.h"

namespace engine {

bool DecodePng(std::string_view bytes, RgbaImage& out, std::string& error) {
  out = {};
  if (bytes.empty()) {
    error = "no bytes";
    return false;
  }
  // stb takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = "file too large";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = why ? why : "not a picture";
    return false;
  }
  out.width = w;
  out.height = h;
  // The 4 asked of stb makes each pixel four bytes whatever the file held, so a 2x3 picture copies
  // 24.
  out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace engine
