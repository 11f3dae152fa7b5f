#pragma once
// Inside the SDL backend only: an offscreen multisampled colour and depth target the frame is
// drawn into and then resolved into the window's own framebuffer. Keeping the window's
// framebuffer single-sampled lets the renderer choose the antialiasing after it has seen the
// device, without opening the window twice.
#include "gl_api.h"

namespace engine {

class GlMultisampleTarget {
 public:
  ~GlMultisampleTarget() { Release(); }

  // Makes (or remakes after a resize) the target and binds it for drawing. False, with nothing
  // bound but the window's framebuffer, when the driver cannot give it.
  bool Bind(int width, int height, int samples);
  // Resolves the drawn frame into the window's framebuffer and binds that again.
  void Resolve();
  void Release();
  int Samples() const { return samples_; }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace engine
