#pragma once
// Low-poly models kept as content ("Models/Fish_Sardine"), written by the art tools: shared
// corner positions, triangles, and one palette colour per triangle, so a many-coloured model is
// one mesh and one draw.
//
//   { "palette": ["#F2D49B", "#7BC950"], "vertices": [x, y, z, ...],
//     "triangles": [a, b, c, ...], "faceColors": [0, 1, ...] }
//
// Each triangle gets corners of its own carrying its colour, so colours stay crisp per face;
// the normals are smoothed over the shared positions, which keeps outlines closed.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/mesh.h"

namespace engine {

struct ModelResult {
  std::shared_ptr<const Mesh> mesh;
  std::string error;  // "<label>: <json path>: <what>" when mesh is null
};

// Reads a model from JSON text; label names it in errors.
ModelResult ParseModel(std::string_view text, std::string_view label);
// The model at a resource path, read on first use and shared afterwards; failures are
// remembered, so a broken file is read (and reported by the caller) once.
ModelResult LoadModelResource(const std::string& path);
void ClearModelCache();

}  // namespace engine
