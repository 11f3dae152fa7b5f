#pragma once
// Inside the SDL backend only: the GL entry points. libepoxy loads OpenGL 3.3 core on the
// desktop; in the browser Emscripten maps the same calls onto WebGL 2 (OpenGL ES 3.0), whose
// shading language differs from GLSL 3.30 only in its first lines. The few calls that differ
// go through the Gl* functions here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace engine {

#ifdef __EMSCRIPTEN__
// ES shaders must choose a float precision; high keeps the sea's wave phases steady far out.
inline constexpr const char* kGlslVersionLine = "#version 300 es\nprecision highp float;\n";
inline constexpr const char* kGlName = "WebGL 2";
inline constexpr const char* kGlRendererName = "webgl2";
// WebGL has no switch: a context made with samples always smooths its edges.
inline void GlEnableMultisample() {}
// A WebGL 2 context is OpenGL ES 3.0 by definition.
inline int GlVersion() {
  return 33;
}
// Defined in webgl_api.cpp.
std::string GlDeviceName();
void GlMultiDrawArrays(GLenum mode, const GLint* firsts, const GLsizei* counts, GLsizei n);
void GlMultiDrawElements(GLenum mode, const GLsizei* counts, GLenum type,
                         const void* const* offsets, GLsizei n);
#else
inline constexpr const char* kGlslVersionLine = "#version 330 core\n";
inline constexpr const char* kGlName = "OpenGL 3.3";
inline constexpr const char* kGlRendererName = "gl33";
inline void GlEnableMultisample() {
  glEnable(GL_MULTISAMPLE);
}
inline int GlVersion() {
  return epoxy_gl_version();
}
// The device as the driver names it (GL_RENDERER): "llvmpipe (LLVM 15.0.6, 256 bits)" and so on.
inline std::string GlDeviceName() {
  return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}
inline void GlMultiDrawArrays(GLenum mode, const GLint* firsts, const GLsizei* counts, GLsizei n) {
  glMultiDrawArrays(mode, firsts, counts, n);
}
inline void GlMultiDrawElements(GLenum mode, const GLsizei* counts, GLenum type,
                                const void* const* offsets, GLsizei n) {
  glMultiDrawElements(mode, counts, type, offsets, n);
}
#endif

}  // namespace engine
