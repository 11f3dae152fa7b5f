#pragma once
// A window with its renderer and the systems that tie them to one running game: the play loop,
// the screenshot tool and the window benchmark all draw through it. Built after the session
// boots and gone before it ends, so every system leaves the loop while the engine lives.
#include <memory>
#include <ostream>
#include <string_view>

#include "platform/render/backends.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace engine {
class Engine;
class RenderSystem;
class WindowInput;
}  // namespace engine

class FrameStatsKey;

struct GameScreen {
  std::unique_ptr<engine::IWindow> window;
  std::unique_ptr<engine::IRenderer> renderer;
  std::unique_ptr<engine::WindowInput> input;
  std::unique_ptr<engine::RenderSystem> render;
  // F3 shows and hides the frame-time panel.
  std::unique_ptr<FrameStatsKey> statsKey;
  engine::Engine* engine = nullptr;

  GameScreen();
  ~GameScreen();
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // False with a message on err when no window or no renderer can be had; `fallback` says
  // what plays without a window, where something does (the desktop's --headless).
  bool Open(const engine::WindowConfig& config, std::ostream& err,
            const engine::RendererConfig& renderer = {}, std::string_view fallback = {});
  void Attach(engine::Engine& e);
};
