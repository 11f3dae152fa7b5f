/*
 * Opens a window and a renderer on it, then attaches input, drawing and the F3 toggle to an
 * engine. Open must succeed before Attach, which dereferences both the window and the renderer.
 * The engine is kept as a plain pointer and must outlive the screen.
 */
#include "app/game_screen.h"

#include "platform/engine/engine.h"
#include "platform/engine/system.h"
#include "platform/input/input.h"
#include "platform/input/window_input.h"
#include "platform/render/backends.h"
#include "platform/render/render_system.h"

class FrameStatsKey : public engine::System {
 public:
  explicit FrameStatsKey(engine::RenderSystem& render) : render_(render) {}
  void OnAfterFrame() override {
    if (engine::Input::GetKeyDown(engine::Key::F3))
      render_.showFrameStats = !render_.showFrameStats;
  }

 private:
  engine::RenderSystem& render_;
};

// Defined here, where the types the header only forward-declares are complete, as the unique_ptr
// members need.
GameScreen::GameScreen() = default;

bool GameScreen::Open(const engine::WindowConfig& config, std::ostream& err,
                      const engine::RendererConfig& rendererConfig, std::string_view fallback) {
  window = engine::CreateSdlWindow(config);
  if (!window) {
    err << "tidecatch: no window with " << engine::GraphicsApiName()
        << " could be opened (the log says why)";
    if (!fallback.empty()) err << "; " << fallback;
    err << "\n";
    return false;
  }
  renderer = engine::CreateGlRenderer(*window, rendererConfig);
  if (!renderer) {
    err << "tidecatch: the window has no usable " << engine::GraphicsApiName()
        << " renderer (the log says why)\n";
    // The window stays held after this failure, until the destructor or another Open replaces it.
    return false;
  }
  return true;
}

void GameScreen::Attach(engine::Engine& e) {
  engine = &e;
  input = std::make_unique<engine::WindowInput>(e, *window);
  render = std::make_unique<engine::RenderSystem>(*renderer, window.get());
  e.AddSystem(render.get());
  statsKey = std::make_unique<FrameStatsKey>(*render);
  e.AddSystem(statsKey.get());
}

GameScreen::~GameScreen() {
  // The key system goes first because it holds a reference to the render system. The null checks
  // cover a screen that was never attached.
  if (engine && statsKey) engine->RemoveSystem(statsKey.get());
  if (engine && render) engine->RemoveSystem(render.get());
  render.reset();
  input.reset();
  renderer.reset();
  window.reset();
}
