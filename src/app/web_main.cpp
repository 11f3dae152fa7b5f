// The entry point of the browser build (linked instead of main.cpp): the game in the page's
// canvas, its turns driven by the page's animation frames. The page's address can carry the
// window options of the command line as its query (tidecatch.html?--seed=5&--frames=600).
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/state_dump.h"
#include "app/window_game.h"
#include "app/world_state_dump.h"
#include "platform/engine/engine.h"
#include "platform/loop/page_loop.h"
#include "platform/loop/time.h"
#include "platform/screen/screen.h"

namespace {

// The page runs the game after main returns: it lives as long as the page does.
std::unique_ptr<WindowGame> g_game;

}  // namespace

// What --dump-state prints, for the page's console and the browser tests:
// Module.ccall('tidecatch_state', 'string') is the progress and the sea as the last frame left
// them, and under "page" the loop: frames run, the game's clock, whether the sound is held for
// a hidden tab, the size the game draws at and where the last frame's milliseconds went
// (FrameTimes). Empty until the game has started.
extern "C" const char* tidecatch_state() {
  static std::string text;
  nlohmann::ordered_json state = DumpProgressState();
  state["world"] = DumpWorldState();
  if (g_game) {
    state["page"] = {{"frames", g_game->Frames()},
                     {"gameTime", engine::Time::GameTime()},
                     {"soundPaused", g_game->SoundPaused()},
                     {"screen", nlohmann::ordered_json::array(
                                    {engine::Screen::Width(), engine::Screen::Height()})}};
    if (const engine::FrameTimes* t = g_game->LastFrameTimes())
      state["page"]["times"] = {{"frame", t->frame},         {"update", t->update},
                                {"sceneList", t->sceneList}, {"interfaceList", t->interfaceList},
                                {"submit", t->submit},       {"swap", t->swap}};
  }
  text = state.dump();
  return text.c_str();
}

// The loop's frames and the physics clock (the fixed steps run, in seconds) alone, cheap enough
// to poll every few milliseconds: the browser tests play their scripts on them. The boat moves
// in fixed steps, and a frame runs at most a few of them, so on a slow machine this clock falls
// behind the wall clock and a script timed on it still sails the same course.
extern "C" int tidecatch_frames() {
  return g_game ? g_game->Frames() : 0;
}
extern "C" double tidecatch_physics_time() {
  return g_game && engine::Engine::HasCurrent() ? engine::Engine::Current().Clock().fixedTime : 0;
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "tidecatch: " << parsed.error << "\n";
    return 2;
  }
  g_game = std::make_unique<WindowGame>(parsed.options);
  if (int code = g_game->Start(std::cerr)) return code;
  engine::PageLoop loop;
  loop.turn = [](double now) {
    g_game->Turn(now);
    if (!g_game->Done()) return true;
    g_game->Finish(std::cerr);
    return false;
  };
  loop.closing = [] { g_game->Quit(); };
  engine::RunPageLoop(std::move(loop));
  return 0;
}
