/*
 * Measures the game drawing to a real window. It opens the window, boots a session kept in memory,
 * builds the busy sea undrawn, attaches the screen and draws the warm-up, and only then starts the
 * clocks. Each counted frame is a single RunFrames call, timed from outside and stored beside the
 * renderer's own breakdown. The samples are boiled down to means and quantiles at the end, printed
 * once for people and once as key=value figures.
 */
#include "app/window_bench.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "app/busy_sea_setup.h"
#include "app/game_screen.h"
#include "app/game_session.h"
#include "platform/log/log.h"
#include "platform/render/backends.h"
#include "platform/render/render_system.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frames drawn before the count starts: meshes uploaded, shader variants compiled, pools grown.
constexpr int kWarmUpFrames = 120;

// The process clock adds up all threads, the thread clock only the calling one, so the latter must
// be read on the thread that runs the frames.
double CpuSeconds(clockid_t which) {
  timespec t{};
  clock_gettime(which, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Mean(const std::vector<double>& v) {
  // The sum starts from 0.0 because accumulate adds in the type of its start value; a plain 0
  // would cut every partial sum to an integer.
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// The value below which the given share of the samples lie.
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  // For 10, 20, 30, 40 and a share of 0.5 the index is 2 and the result 30, with no averaging of
  // the middle pair. The limit keeps a share of 1 on the last sample.
  size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  // Puts just the wanted sample in its sorted place, which is cheaper than a full sort. It
  // shuffles the rest, hence the parameter taken by value.
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
  return v[i];
}

std::string Fixed(double value, int decimals = 1) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.*f", decimals, value);
  return text;
}

// Parallel lists in milliseconds: the same index in each belongs to the same frame, so Add must
// extend all of them together.
struct Samples {
  std::vector<double> frame, update, sceneList, interfaceList, submit, swap;

  void Add(double wallMs, const engine::FrameTimes& t) {
    frame.push_back(wallMs);
    update.push_back(t.update);
    sceneList.push_back(t.sceneList);
    interfaceList.push_back(t.interfaceList);
    submit.push_back(t.submit);
    swap.push_back(t.swap);
  }
};

}  // namespace

int RunWindowBench(const Options& o, std::ostream& out, std::ostream& err) {
  SessionConfig config;
  config.contentDir = o.contentDir;
  config.memoryStore = true;
  // A fixed seed by default, so that repeated benchmarks start from the same game.
  config.seed = o.seed.value_or(5);
  GameSession session(config);
  engine::WindowConfig wc;
  // Width and height fall back separately: giving only a width keeps the height at 960.
  wc.width = o.width > 0 ? o.width : 540;
  wc.height = o.height > 0 ? o.height : 960;
  // With vsync on, the display's refresh rate would cap the frame rate and hide the real cost.
  wc.vsync = false;
  wc.resizable = false;
  wc.title = "Tidecatch benchmark";
  engine::RendererConfig rc;
  rc.antialiasing =
      engine::ParseAntialiasing(o.antialias).value_or(engine::Antialiasing::Automatic);
  GameScreen screen;
  if (!screen.Open(wc, err, rc)) return 1;
  // The log would cost the frames it measures and bury the figures.
  engine::Log::SetConsoleEnabled(false);
  if (!session.Boot()) {
    // The console setting belongs to the process, not the session, so this early return has to
    // restore it as well.
    engine::Log::SetConsoleEnabled(true);
    err << "tidecatch: the game did not start\n";
    return 1;
  }
  // The busy sea is played up headless: only the counted frames and their warm-up are drawn.
  SetUpBusySea(session);
  screen.Attach(session.Engine());
  screen.render->showFrameStats = o.showFps;
  session.RunFrames(kWarmUpFrames);

  // A count of zero or less still asks for one frame.
  const int frames = std::max(1, o.frames);
  Samples s;
  s.frame.reserve(static_cast<size_t>(frames));
  const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const double mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < frames && !screen.window->QuitRequested(); ++i) {
    Clock::time_point before = Clock::now();
    session.RunFrames(1);
    s.Add(engine::MillisecondsBetween(before, Clock::now()), screen.render->LastFrameTimes());
  }
  // Spans the whole loop, including the bookkeeping between frames, so the frame rate can come out
  // slightly below what the mean frame time suggests.
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  const double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
  const engine::RenderStats stats = screen.renderer->Stats();
  const engine::Size size = screen.window->ScreenSize();
  // Closing the window ends the loop early, so the averages divide by the frames really drawn and
  // not by the number asked for.
  const size_t counted = s.frame.size();
  // Turns total seconds into milliseconds per frame: 3 s of processor time over 600 frames comes
  // to 5 ms.
  const double perFrame = counted ? 1000.0 / static_cast<double>(counted) : 0;
  // A failed picture is only remembered here; the figures are still printed before the exit code
  // becomes 1.
  const bool pictureFailed =
      !o.screenshotPath.empty() && !screen.render->Screenshot(o.screenshotPath);
  session.Quit();
  engine::Log::SetConsoleEnabled(true);

  const double fps = wall > 0 ? static_cast<double>(counted) / wall : 0;
  out << "bench-window: " << size.width << "x" << size.height << " pixels, " << counted
      << " frames after " << kWarmUpFrames << " warm-up, " << screen.renderer->Device() << " ("
      << screen.renderer->AntialiasingName() << ")\n";
  out << "  frames per second  " << Fixed(fps) << "\n";
  out << "  frame ms           mean " << Fixed(Mean(s.frame), 2) << ", median "
      << Fixed(Quantile(s.frame, 0.5), 2) << ", 95% under " << Fixed(Quantile(s.frame, 0.95), 2)
      << ", worst " << Fixed(*std::max_element(s.frame.begin(), s.frame.end()), 2) << "\n";
  // The figure for all threads can exceed the frame time, since threads work side by side.
  out << "  cpu ms per frame   " << Fixed(cpu * perFrame, 2) << " all threads, "
      << Fixed(mainCpu * perFrame, 2) << " the game's thread\n";
  out << "  where it goes (ms) update " << Fixed(Mean(s.update), 2) << ", draw list "
      << Fixed(Mean(s.sceneList) + Mean(s.interfaceList), 2) << " (scene "
      << Fixed(Mean(s.sceneList), 2) << ", interface " << Fixed(Mean(s.interfaceList), 2)
      << "), gl submit " << Fixed(Mean(s.submit), 2) << ", swap " << Fixed(Mean(s.swap), 2) << "\n";
  out << "  last frame         " << stats.drawCalls << " draw calls, " << stats.triangles
      << " triangles\n";
  out << "bench-window-result size=" << size.width << "x" << size.height << " frames=" << counted
      << " fps=" << Fixed(fps) << " frame_ms=" << Fixed(Mean(s.frame), 2)
      << " cpu_ms=" << Fixed(cpu * perFrame, 2) << " main_cpu_ms=" << Fixed(mainCpu * perFrame, 2)
      << " update_ms=" << Fixed(Mean(s.update), 2)
      << " list_ms=" << Fixed(Mean(s.sceneList) + Mean(s.interfaceList), 2)
      << " submit_ms=" << Fixed(Mean(s.submit), 2) << " swap_ms=" << Fixed(Mean(s.swap), 2)
      << " draw_calls=" << stats.drawCalls << "\n";
  if (pictureFailed) {
    err << "tidecatch: could not write the last frame to " << o.screenshotPath << "\n";
    return 1;
  }
  return 0;
}
