#pragma once
// Inside the SDL backend only: the GL state the renderer sets per item, remembered so that a
// call is made only when the value changes. Every state change makes the driver validate its
// pipeline again before the next draw; a software rasteriser does that work on the game's
// thread.
#include "gl_api.h"

namespace engine {

class GlStateCache {
 public:
  // Forgets everything: the next setting of each state is made whatever it was.
  void Reset() { *this = GlStateCache{}; }

  void UseProgram(GLuint id) {
    if (id != program_) glUseProgram(program_ = id);
  }
  void BindVertexArray(GLuint id) {
    if (id != vao_) glBindVertexArray(vao_ = id);
  }
  void BindTexture(GLuint id) {
    if (id == texture_) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_ = id);
  }
  void FrontFace(GLenum mode) {
    if (mode != frontFace_) glFrontFace(frontFace_ = mode);
  }
  // GL_NONE draws both faces.
  void Cull(GLenum face) {
    if (face == cull_) return;
    if (face == GL_NONE)
      glDisable(GL_CULL_FACE);
    else {
      if (cull_ == GL_NONE || cull_ == kUnknown) glEnable(GL_CULL_FACE);
      glCullFace(face);
    }
    cull_ = face;
  }
  // Blending over what is drawn, without writing depth; or opaque, writing depth.
  void Blend(bool on) {
    const int state = on ? 1 : 0;
    if (state == blend_) return;
    blend_ = state;
    if (on) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  }

 private:
  static constexpr GLenum kUnknown = 0xFFFFFFFFu;
  GLuint program_ = kUnknown, vao_ = kUnknown, texture_ = kUnknown;
  GLenum frontFace_ = kUnknown, cull_ = kUnknown;
  int blend_ = -1;
};

}  // namespace engine
