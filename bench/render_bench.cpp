/*
 * Times a fixed low-poly scene drawn in a hidden window and read back, the readback by itself, and
 * the building of a grid mesh. The window, renderer and draw list are made once, on first use, and
 * shared by the two rendering benchmarks, so their set-up stays out of the timed loops. If the
 * window or renderer cannot be made, those two are skipped with an error, while the mesh benchmark
 * needs neither and still runs.
 */
#include <benchmark/benchmark.h>

#include "platform/render/backends.h"
#include "platform/render/mesh_builder.h"

using namespace engine;

namespace {

// The renderer is made from the window, so it is declared after it and thus destroyed first.
struct Offscreen {
  std::unique_ptr<IWindow> window;
  std::unique_ptr<IRenderer> renderer;
  RenderList list;
};

// ~2,000 lit triangles (25 icospheres of 80) and 50 blended quads in a 540x960 window.
Offscreen& Scene() {
  static Offscreen s = [] {
    Offscreen o;
    WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    o.window = CreateSdlWindow(config);
    // Stays null when there is no window. The list is filled either way, so callers must test
    // `renderer` before drawing.
    if (o.window) o.renderer = CreateGlRenderer(*o.window);
    Vec3 eye{6.61f, 30, -25.86f};
    // Looks from `eye` toward the origin. The aspect ratio matches the 540 by 960 frame that
    // DrawOnce begins, so the two must change together.
    o.list.camera =
        CameraParams::FromPose(eye, Quat::LookRotation(-eye), 40, 540.0f / 960.0f, 0.3f, 300);
    auto ball = std::make_shared<Mesh>(MeshBuilder::Sphere(1, 1));
    auto quad = std::make_shared<Mesh>(MeshBuilder::Grid(2, 2, 1, 1));
    for (int i = 0; i < 25; ++i) {
      Material m{.color = HexColor(i % 2 ? 0xF25C54 : 0x7BC950)};
      // A 5 by 5 grid, 4 units apart and centred on the origin: i = 7 is column 0, row -1, at (0,
      // 0.5, -4). All the balls share one mesh.
      o.list.Add(ball, m,
                 Mat4::TRS({(i % 5 - 2) * 4.0f, 0.5f, (i / 5 - 2) * 4.0f}, {}, Vec3::One()));
    }
    for (int i = 0; i < 50; ++i) {
      Material m{.shader = ShaderKind::Unlit,
                 .color = HexColor(0xFFFFFF, 0.4f),
                 .transparent = true,
                 .doubleSided = true};
      // Ten columns by five rows, with heights cycling through 1.5, 1.8 and 2.1 so that neighbours
      // in a row do not lie in one plane.
      o.list.Add(quad, m,
                 Mat4::TRS({(i % 10 - 5) * 2.0f, 1.5f + (i % 3) * 0.3f, (i / 10 - 2) * 3.0f}, {},
                           Vec3::One()));
    }
    return o;
  }();
  return s;
}

void DrawOnce(Offscreen& s) {
  s.renderer->BeginFrame(540, 960);
  s.renderer->Submit(s.list);
  s.renderer->EndFrame();
}

}  // namespace

// Reading the picture back waits for the rasteriser, so this is a whole frame's cost.
static void BM_RenderFrameLowPoly(benchmark::State& state) {
  Offscreen& s = Scene();
  if (!s.renderer) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  RgbaImage image;
  for (auto _ : state) {
    DrawOnce(s);
    s.renderer->ReadPixels(image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
  state.counters["triangles"] = static_cast<double>(s.renderer->Stats().triangles);
  // kIsRate divides the iteration count by the measured time, which gives frames per second.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrameLowPoly)->Unit(benchmark::kMillisecond);

// The readback alone, to take out of the figure above.
static void BM_RenderReadPixels(benchmark::State& state) {
  Offscreen& s = Scene();
  if (!s.renderer) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  // One frame is drawn ahead of the timing so that the readback has the scene's picture to fetch.
  DrawOnce(s);
  RgbaImage image;
  for (auto _ : state) {
    s.renderer->ReadPixels(image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(BM_RenderReadPixels)->Unit(benchmark::kMillisecond);

// Building the sea grid the game rebuilds when the view size changes.
static void BM_BuildSeaGrid(benchmark::State& state) {
  for (auto _ : state) {
    // The mesh is made and destroyed in each iteration, so the cost of its memory is part of the
    // figure.
    Mesh m = MeshBuilder::Grid(160, 160, 64, 64);
    benchmark::DoNotOptimize(m.positions.data());
  }
}
BENCHMARK(BM_BuildSeaGrid)->Unit(benchmark::kMicrosecond);
