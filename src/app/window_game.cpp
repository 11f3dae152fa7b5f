#include "app/window_game.h"

#include "platform/camera/camera.h"
#include "platform/gui/input_script.h"
#include "platform/log/log.h"
#include "platform/templates/object_template.h"

SessionConfig SessionFor(const Options& o) {
  SessionConfig config;
  config.contentDir = o.contentDir;
  config.dataDir = o.dataDir;
  config.memoryStore = o.memoryStore;
  config.seed = o.seed;
  return config;
}

engine::WindowConfig WindowFor(const Options& o) {
  engine::WindowConfig w;
  if (o.width > 0) {
    w.width = o.width;
    w.height = o.height;
  }
  return w;
}

bool GameScreen::Open(const engine::WindowConfig& config, std::ostream& err,
                      std::string_view fallback) {
  window = engine::CreateSdlWindow(config);
  if (!window) {
    err << "tidecatch: no window with " << engine::GraphicsApiName()
        << " could be opened (the log says why)";
    if (!fallback.empty()) err << "; " << fallback;
    err << "\n";
    return false;
  }
  renderer = engine::CreateGlRenderer(*window);
  if (!renderer) {
    err << "tidecatch: the window has no usable " << engine::GraphicsApiName()
        << " renderer (the log says why)\n";
    return false;
  }
  return true;
}

void GameScreen::Attach(engine::Engine& e) {
  engine = &e;
  input = std::make_unique<engine::WindowInput>(e, *window);
  render = std::make_unique<engine::RenderSystem>(*renderer, window.get());
  e.AddSystem(render.get());
}

GameScreen::~GameScreen() {
  if (engine && render) engine->RemoveSystem(render.get());
  render.reset();
  input.reset();
  renderer.reset();
  window.reset();
}

bool InstallScript(const Options& o, engine::Engine& e, std::ostream& err) {
  std::string error;
  if (o.inputScript.empty() || engine::InstallInputScript(e, o.inputScript, error)) return true;
  err << "tidecatch: " << error << "\n";
  return false;
}

// The art preview: the template at the world's origin, seen from the game's camera offset.
bool ShowTemplate(const Options& o, std::ostream& err) {
  if (o.showTemplate.empty()) return true;
  engine::TemplateResult t = engine::TemplateLibrary::Load(o.showTemplate);
  if (!t.value) {
    err << "tidecatch: --show " << o.showTemplate << ": " << t.error << "\n";
    return false;
  }
  engine::TemplateLibrary::Instantiate(*t.value, nullptr);
  if (engine::Camera* camera = engine::Camera::Main()) {
    const engine::Vec3 kOffset{6.61f, 30, -25.86f};
    camera->Transform().SetPosition(kOffset);
    camera->Transform().LookAt({0, 0, 0});
  }
  return true;
}

WindowGame::WindowGame(const Options& options) : options_(options) {}

// Members go in reverse order: the loop and the screen, which hold the engine's systems, before
// the session.
WindowGame::~WindowGame() = default;

int WindowGame::Start(std::ostream& err, std::string_view fallback) {
  SessionConfig config = SessionFor(options_);
  config.soundDevice = true;
  session_ = std::make_unique<GameSession>(config);
  if (!screen_.Open(WindowFor(options_), err, fallback)) return 1;
  session_->Boot();
  engine::Engine& e = session_->Engine();
  screen_.Attach(e);
  if (!InstallScript(options_, e, err) || !ShowTemplate(options_, err)) return 2;
  loop_ = std::make_unique<PlayLoop>(e, *screen_.window, *screen_.input);
  return 0;
}

bool WindowGame::Turn(double wallSeconds) {
  return loop_ && loop_->Turn(wallSeconds);
}

bool WindowGame::Done() const {
  return !loop_ || loop_->Done() || (options_.framesGiven && loop_->Frames() >= options_.frames);
}

void WindowGame::Quit() {
  if (session_) session_->Quit();
}
