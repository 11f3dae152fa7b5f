#include <benchmark/benchmark.h>

#include "app/game_session.h"
#include "platform/camera/camera.h"
#include "platform/input/window_input.h"
#include "platform/log/log.h"
#include "platform/render/backends.h"
#include "platform/render/render_system.h"
#include "platform/templates/object_template.h"

using namespace engine;

namespace {

// The whole game in an offscreen window: the session, its interface and the art preview
// harbour drawn by the render system every frame, as the play loop does.
struct WindowedGame {
  std::unique_ptr<GameSession> session;
  std::unique_ptr<IWindow> window;
  std::unique_ptr<IRenderer> renderer;
  std::unique_ptr<WindowInput> input;
  std::unique_ptr<RenderSystem> render;

  bool Open(int width, int height, bool harbour,
            Antialiasing antialiasing = Antialiasing::Automatic) {
    SessionConfig config;
    config.memoryStore = true;
    config.seed = 1;
    session = std::make_unique<GameSession>(config);
    WindowConfig wc;
    wc.width = width;
    wc.height = height;
    wc.hidden = true;
    wc.vsync = false;
    window = CreateSdlWindow(wc);
    if (!window) return false;
    RendererConfig rc;
    rc.antialiasing = antialiasing;
    renderer = CreateGlRenderer(*window, rc);
    if (!renderer) return false;
    session->Boot();
    input = std::make_unique<WindowInput>(session->Engine(), *window);
    render = std::make_unique<RenderSystem>(*renderer, window.get());
    session->Engine().AddSystem(render.get());
    if (harbour) {
      TemplateResult t = TemplateLibrary::Load("Prefab/Art/Harbour");
      if (!t.value) return false;
      TemplateLibrary::Instantiate(*t.value, nullptr);
      if (Camera* c = Camera::Main()) {
        c->Transform().SetPosition({6.61f, 30, -25.86f});
        c->Transform().LookAt({0, 0, 0});
      }
    }
    return true;
  }
  ~WindowedGame() {
    if (session && render) session->Engine().RemoveSystem(render.get());
    render.reset();
    input.reset();
    renderer.reset();
    window.reset();
    session.reset();
  }
};

}  // namespace

// One frame of the full game at 1280 x 720: update, the world and the interface drawn, and the
// picture read back so the figure includes the rasteriser's work.
static void BM_FullSceneFrame1280x720(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  {
    WindowedGame g;
    if (!g.Open(1280, 720, true, state.range(0) ? Antialiasing::Multisample : Antialiasing::Off)) {
      state.SkipWithError("no offscreen GL window");
      Log::SetConsoleEnabled(true);
      return;
    }
    g.session->RunFrames(10);
    RgbaImage image;
    for (auto _ : state) {
      g.session->RunFrames(1);
      g.renderer->ReadPixels(image);
      benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(g.renderer->Stats().triangles);
    state.counters["drawCalls"] = g.renderer->Stats().drawCalls;
  }
  Log::SetConsoleEnabled(true);
}
// Argument: 1 draws with 4x multisampling, 0 without.
BENCHMARK(BM_FullSceneFrame1280x720)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the first frame on the screen: the window and its GL context, the session
// booted, the first frame (which loads every table) drawn and presented.
static void BM_ColdStartToFirstFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    WindowedGame g;
    if (!g.Open(540, 960, false)) {
      state.SkipWithError("no offscreen GL window");
      break;
    }
    g.session->RunFrames(1);
    RgbaImage image;
    g.renderer->ReadPixels(image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
