/*
 * Turns sets of switch bits into linked GL programs. BuildProgram picks a vertex and fragment file
 * from the bits, Source puts the matching defines in front of each text, Compile makes the shader
 * objects, and the linked program's id and uniform locations land in the caller's GlProgram.
 * BuildProgram does not check the bits itself, so callers ask IsProgramVariant first. Building
 * needs a current GL context.
 */
#include "gl_shaders.h"

#include <string>

#include "platform/log/log.h"

namespace engine {

namespace {

// Returns 0 after logging the driver's message, with the failed shader object already deleted;
// otherwise the caller owns the shader.
GLuint Compile(GLenum type, const std::string& source, const std::string& what) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    Log::Error("Renderer: " + what + " does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The version line, then one #define a switch, then the file.
std::string Source(std::string_view file, unsigned bits) {
  // GLSL accepts only comments and white space before the version directive, so the defines must
  // follow it.
  std::string text = kGlslVersionLine;
  if (bits & kProgramUnlit) text += "#define UNLIT\n";
  if (bits & kProgramTextured) text += "#define TEXTURED\n";
  if (bits & kProgramSmooth) text += "#define SMOOTH_NORMALS\n";
  if (bits & kProgramVertexColors) text += "#define VERTEX_COLORS\n";
  if (bits & kProgramFaceted) text += "#define FACETED\n";
  if (bits & kProgramInstanced) text += "#define INSTANCED\n";
  // Line numbers in compile errors count from the file's own first line.
  text += "#line 1\n";
  text += GlShaderSource(file);
  return text;
}

std::string SwitchNames(unsigned bits) {
  std::string names;
  if (bits & kProgramUnlit) names += " UNLIT";
  if (bits & kProgramTextured) names += " TEXTURED";
  if (bits & kProgramSmooth) names += " SMOOTH_NORMALS";
  if (bits & kProgramVertexColors) names += " VERTEX_COLORS";
  if (bits & kProgramFaceted) names += " FACETED";
  if (bits & kProgramInstanced) names += " INSTANCED";
  return names.empty() ? "" : " with" + names;
}

}  // namespace

bool IsProgramVariant(unsigned bits) {
  if (bits >= kProgramVariants) return false;
  // The sea combines only with texture and vertex colours: 1 + 4 + 16 = 21 passes, 1 + 32 = 33
  // does not.
  if (bits & kProgramSea)
    return (bits & (kProgramUnlit | kProgramSmooth | kProgramFaceted | kProgramInstanced)) == 0;
  // Instanced copies carry just a matrix and a colour, no normal matrix, so 64 + 8 = 72 is refused
  // while 64 + 32 = 96 passes.
  if ((bits & kProgramInstanced) && !(bits & (kProgramUnlit | kProgramFaceted))) return false;
  // Unlit surfaces take no normals at all; faceted ones take each facet's own.
  if ((bits & kProgramUnlit) && (bits & (kProgramSmooth | kProgramFaceted))) return false;
  // Neither bit set is valid too: the renderer's Plan leaves both off for a blended, flat-shaded
  // mesh of several chunks.
  return !((bits & kProgramSmooth) && (bits & kProgramFaceted));
}

bool BuildProgram(unsigned bits, GlProgram& out) {
  const bool sea = bits & kProgramSea;
  const std::string_view vertexFile = sea ? "sea.vert" : "model.vert";
  const std::string_view fragmentFile = sea ? "sea.frag" : "surface.frag";
  const std::string name =
      std::string(vertexFile) + " and " + std::string(fragmentFile) + SwitchNames(bits);
  if (GlShaderSource(vertexFile).empty() || GlShaderSource(fragmentFile).empty()) {
    Log::Error("Renderer: the shader sources of " + name + " are missing from the build");
    return false;
  }
  GLuint vs = Compile(GL_VERTEX_SHADER, Source(vertexFile, bits), std::string(vertexFile));
  GLuint fs = Compile(GL_FRAGMENT_SHADER, Source(fragmentFile, bits),
                      std::string(fragmentFile) + SwitchNames(bits));
  // Both stages are compiled before this test, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof(log), nullptr, log);
    Log::Error("Renderer: " + name + " do not link: " + log);
    glDeleteProgram(p);
    return false;
  }
  // Written only after a successful link, so a failed build leaves the caller's struct untouched.
  out.id = p;
  // A uniform this variant does not use gives -1, which glUniform calls ignore and the renderer
  // tests before costlier work.
  out.model = glGetUniformLocation(p, "uModel");
  out.viewProj = glGetUniformLocation(p, "uViewProj");
  out.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
  out.color = glGetUniformLocation(p, "uColor");
  out.secondary = glGetUniformLocation(p, "uSecondary");
  out.outline = glGetUniformLocation(p, "uOutline");
  out.cameraPos = glGetUniformLocation(p, "uCameraPos");
  out.toSun = glGetUniformLocation(p, "uToSun");
  out.sunColor = glGetUniformLocation(p, "uSunColor");
  out.ambient = glGetUniformLocation(p, "uAmbient");
  out.fogColor = glGetUniformLocation(p, "uFogColor");
  out.fogRange = glGetUniformLocation(p, "uFogRange");
  out.time = glGetUniformLocation(p, "uTime");
  // glUniform1i acts on the program in use; unit 0 matches the GL_TEXTURE0 that GlStateCache binds
  // to.
  glUseProgram(p);
  glUniform1i(glGetUniformLocation(p, "uTexture"), 0);
  glUseProgram(0);
  return true;
}

}  // namespace engine
