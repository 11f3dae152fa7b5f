#pragma once
// A hidden window with the game's own renderer, for tests that read back what was drawn.
#include <memory>

#include "platform/render/backends.h"

namespace render_test {

struct HiddenScreen {
  std::unique_ptr<engine::IWindow> window;
  std::unique_ptr<engine::IRenderer> renderer;

  explicit HiddenScreen(int width = 540, int height = 960, const engine::RendererConfig& rc = {}) {
    engine::WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    config.vsync = false;
    window = engine::CreateSdlWindow(config);
    if (window) renderer = engine::CreateGlRenderer(*window, rc);
  }
  // A test asserts this before it draws: no window or no renderer means no picture to check.
  bool Ready() const { return window && renderer; }
};

}  // namespace render_test
