#pragma once
// Pictures read from content (sprite atlases, raw images). Decoding lives in the drawing
// backend; this header only names what the engine asks of it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/renderer.h"

namespace engine {

class Texture;

// Decodes PNG bytes into rows from the top, four bytes a pixel. False with the reason in error
// when the bytes are not a picture.
bool DecodePng(std::string_view bytes, RgbaImage& out, std::string& error);

// The picture at a resource path ("Atlas/UI/atlas.png"), decoded once and kept; null (logged
// once per path, naming the file) when it is missing or damaged.
std::shared_ptr<const Texture> LoadTextureResource(const std::string& path);
void ClearTextureCache();

}  // namespace engine
