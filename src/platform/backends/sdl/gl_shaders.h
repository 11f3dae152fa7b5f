#pragma once
// Inside the SDL backend only: the GLSL programs and their uniform locations. The sources are
// the files in shaders/; each program is one of them compiled with a set of switches, so that
// a software rasteriser, which runs every branch of a shader for every pixel, runs only what a
// material needs.
#include "gl_api.h"

#include <string_view>

namespace engine {

struct GlProgram {
  GLuint id = 0;
  GLint model = -1, viewProj = -1, normalMatrix = -1;
  GLint color = -1, secondary = -1, outline = -1;
  GLint cameraPos = -1, toSun = -1, sunColor = -1, ambient = -1;
  GLint fogColor = -1, fogRange = -1, time = -1;
};

// The switches a program is built with; together they index the renderer's programs.
enum GlProgramBits : unsigned {
  kProgramSea = 1,            // sea.vert and sea.frag; otherwise model.vert and surface.frag
  kProgramUnlit = 2,          // no light, no fog
  kProgramTextured = 4,       // the material's texture multiplies the colour
  kProgramSmooth = 8,         // lit by the mesh's normals, not each triangle's facing
  kProgramVertexColors = 16,  // the mesh's own colours multiply the material's
  // Lit and faceted: drawn from the mesh's faceted copy, each facet lit in the vertex stage.
  kProgramFaceted = 32,
  // Many copies of one mesh in one draw (faceted or unlit surfaces only).
  kProgramInstanced = 64,
};
constexpr unsigned kProgramVariants = 128;

// Whether the combination is one the renderer draws with (the sea is always lit and faceted on
// its own terms).
bool IsProgramVariant(unsigned bits);
// Compiles and links the variant; false with a log line naming the files when it fails.
bool BuildProgram(unsigned bits, GlProgram& out);

// The text of a file in shaders/ (built into the program by CMake); empty for an unknown name.
std::string_view GlShaderSource(std::string_view file);

}  // namespace engine
