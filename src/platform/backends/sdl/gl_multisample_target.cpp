/*
 * Draws into an offscreen framebuffer with several samples a pixel and then reduces it to one
 * sample on the default framebuffer. A frame calls Bind, draws, then calls Resolve. When Bind
 * returns false the default framebuffer is left bound, so the same drawing lands there directly.
 */
#include "gl_multisample_target.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace engine {

bool GlMultisampleTarget::Bind(int width, int height, int samples) {
  if (fbo_ && width == width_ && height == height_ && samples == samples_) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
  }
  Release();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::min(samples, static_cast<int>(maxSamples));
  // Fewer than two samples smooth nothing, and a minimised window may have no area; neither gets a
  // target.
  if (samples < 2 || width <= 0 || height <= 0) return false;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  // Colour and depth must have the same sample count and size, or the framebuffer is not complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("Renderer: no " + std::to_string(samples) + "x multisampled target of " +
                 std::to_string(width) + "x" + std::to_string(height) + " (status " +
                 std::to_string(status) + "); edges are drawn unsmoothed");
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

// Does nothing without a target, so it may follow a failed Bind. Only colour is copied; depth
// stays behind. Source and destination rectangles are equal because a multisampled blit may not
// scale in OpenGL ES.
void GlMultisampleTarget::Resolve() {
  if (!fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Also cleans up a half-made target, and can be called again, since zero names are skipped.
void GlMultisampleTarget::Release() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = samples_ = 0;
}

}  // namespace engine
