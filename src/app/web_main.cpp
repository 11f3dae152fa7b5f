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
#include "platform/loop/page_loop.h"

// What --dump-state prints, for the page's console and the browser tests:
// Module.ccall('tidecatch_state', 'string') is the progress and the sea as the last frame left
// them. Empty until the game has started.
extern "C" const char* tidecatch_state() {
  static std::string text;
  nlohmann::ordered_json state = DumpProgressState();
  state["world"] = DumpWorldState();
  text = state.dump();
  return text.c_str();
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "tidecatch: " << parsed.error << "\n";
    return 2;
  }
  // The page runs the game after main returns: it lives as long as the page does.
  static std::unique_ptr<WindowGame> game = std::make_unique<WindowGame>(parsed.options);
  if (int code = game->Start(std::cerr)) return code;
  engine::PageLoop loop;
  loop.turn = [](double now) {
    game->Turn(now);
    if (!game->Done()) return true;
    game->Quit();
    return false;
  };
  loop.closing = [] { game->Quit(); };
  engine::RunPageLoop(std::move(loop));
  return 0;
}
