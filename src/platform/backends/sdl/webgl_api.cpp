// The browser build's side of gl_api.h: what WebGL 2 does not have as OpenGL 3.3 has it.
#include <emscripten.h>
#include <emscripten/html5_webgl.h>

#include <cstdlib>

#include "gl_api.h"

// Emscripten's bindings of the WEBGL_multi_draw extension.
extern "C" {
void glMultiDrawArraysWEBGL(GLenum mode, const GLint* firsts, const GLsizei* counts, GLsizei n);
void glMultiDrawElementsWEBGL(GLenum mode, const GLsizei* counts, GLenum type,
                              const void* const* offsets, GLsizei n);
}

namespace engine {

namespace {

// The unmasked device name, where the browser tells it: WebGL's own GL_RENDERER is only
// "WebKit WebGL", which says nothing of a software rasteriser.
EM_JS(char*, tc_webgl_device_name, (), {
  var gl = GLctx;
  var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
  var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
  if (!name) name = gl ? gl.getParameter(gl.RENDERER) : "";
  var n = lengthBytesUTF8(name) + 1;
  var p = _malloc(n);
  stringToUTF8(name, p, n);
  return p;
});

// Asked once a context: browsers without the extension (some phones) draw a range a call.
bool HasMultiDraw() {
  static EMSCRIPTEN_WEBGL_CONTEXT_HANDLE asked = 0;
  static bool has = false;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE current = emscripten_webgl_get_current_context();
  if (current != asked) {
    asked = current;
    has = current && emscripten_webgl_enable_extension(current, "WEBGL_multi_draw");
  }
  return has;
}

}  // namespace

std::string GlDeviceName() {
  char* p = tc_webgl_device_name();
  std::string name = p ? p : "";
  std::free(p);
  return name;
}

void GlMultiDrawArrays(GLenum mode, const GLint* firsts, const GLsizei* counts, GLsizei n) {
  if (HasMultiDraw()) return glMultiDrawArraysWEBGL(mode, firsts, counts, n);
  for (GLsizei i = 0; i < n; ++i) glDrawArrays(mode, firsts[i], counts[i]);
}

void GlMultiDrawElements(GLenum mode, const GLsizei* counts, GLenum type,
                         const void* const* offsets, GLsizei n) {
  if (HasMultiDraw()) return glMultiDrawElementsWEBGL(mode, counts, type, offsets, n);
  for (GLsizei i = 0; i < n; ++i) glDrawElements(mode, counts[i], type, offsets[i]);
}

}  // namespace engine
