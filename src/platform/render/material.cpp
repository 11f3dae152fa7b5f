/*
 * Splits a packed 0xRRGGBB number into channels: 0xFF8000 gives 1, 0.502, 0.
 */
#include "platform/render/material.h"

namespace engine {

Color HexColor(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
          alpha};
}

}  // namespace engine
