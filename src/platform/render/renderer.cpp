/*
 * Looks up single pixels of a stored picture as 0..1 colour, and stands in for a drawing renderer
 * by counting what a frame submits.
 */
#include "platform/render/renderer.h"

namespace engine {

Color RgbaImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Zeroing the counts here keeps the last frame's readable until the next one begins.
void NullRenderer::BeginFrame(int width, int height) {
  stats_ = {};
  width_ = width;
  height_ = height;
}

void NullRenderer::Submit(const RenderList& list) {
  ++stats_.lists;
  for (const DrawItem& item : list.items) {
    if (!item.mesh || item.mesh->TriangleCount() == 0) {
      ++stats_.skipped;
      continue;
    }
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(item.mesh->TriangleCount());
  }
}

bool NullRenderer::ReadPixels(RgbaImage& out) {
  out = {};
  return false;
}

}  // namespace engine
