#include "platform/loop/page_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <memory>

namespace engine {
namespace {

PageLoop* g_loop = nullptr;
bool g_running = false;

double WallSeconds() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Turn() {
  if (!g_running || !g_loop->turn(WallSeconds())) {
    g_running = false;
    emscripten_cancel_main_loop();
  }
}

// SDL queues the window's hidden/shown event from the same page event; a turn right away takes
// it in, so the sound stops with the tab and does not play on until the tab comes back.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent*, void*) {
  if (g_running) Turn();
  return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tidecatch_page_closing() {
  if (g_loop && g_loop->closing) g_loop->closing();
}

void RunPageLoop(PageLoop loop) {
  g_loop = new PageLoop(std::move(loop));
  g_running = true;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
  // pagehide is the one event phones still send when a tab is closed or swiped away.
  EM_ASM({
    window.addEventListener(
        'pagehide', function() { Module['_tidecatch_page_closing'](); });
  });
  // Every animation frame; the game holds its own frame rate and time from the clock.
  emscripten_set_main_loop(Turn, 0, 0);
}

}  // namespace engine
