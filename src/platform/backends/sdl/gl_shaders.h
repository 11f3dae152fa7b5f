#pragma once
// Inside the SDL backend only: the GLSL programs and their uniform locations.
#include "gl_api.h"

namespace engine {

struct GlProgram {
  GLuint id = 0;
  GLint model = -1, viewProj = -1, normalMatrix = -1;
  GLint color = -1, secondary = -1, mode = -1, flat = -1, outline = -1;
  GLint cameraPos = -1, sunDir = -1, sunColor = -1, ambient = -1;
  GLint fogColor = -1, fogRange = -1, time = -1, hasTexture = -1;
};

// Shading modes of the shared fragment stage.
enum GlShadeMode { kShadeLit = 0, kShadeUnlit = 1, kShadeSea = 2 };

// The lit/unlit program (sea = false) or the sea program with waves in its vertex stage.
bool BuildProgram(bool sea, GlProgram& out);

}  // namespace engine
