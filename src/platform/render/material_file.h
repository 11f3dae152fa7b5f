#pragma once
// Materials kept as content ("Materials/BoatRange"): a JSON object with any of "shader" (lit,
// unlit, sea), "color", "alpha", "secondaryColor", "transparent", "doubleSided" and
// "renderQueue". Loaded once a path and shared; a renderer that wants its own copies it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/material.h"

namespace engine {

struct MaterialResult {
  std::shared_ptr<Material> value;
  std::string error;  // "<file>: <key>: <what>" when value is null
};

// Reads a material from JSON text; label names it in errors.
MaterialResult ParseMaterial(std::string_view text, std::string_view label);
// The material at a resource path, loaded on first use and shared afterwards; a failure is
// logged once (naming the file) and remembered.
MaterialResult LoadMaterialResource(const std::string& path);
void ClearMaterialCache();

}  // namespace engine
