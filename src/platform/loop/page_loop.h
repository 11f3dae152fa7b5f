#pragma once
// The browser build's frame loop: the page's animation frame runs the game's turns, and the
// page's own moments (the tab hidden or shown, the page going away) reach the game at once,
// between frames, since a hidden tab gets no animation frames at all. Defined by the web backend.
#include <functional>

namespace engine {

struct PageLoop {
  // One turn at a wall-clock reading in seconds; false ends the loop.
  std::function<bool(double wallSeconds)> turn;
  // The page is being closed or left: the last chance to run anything.
  std::function<void()> closing;
};

// Starts the loop and returns at once: the page runs it from here on, so the loop and all it
// refers to must outlive the caller's frame.
void RunPageLoop(PageLoop loop);

}  // namespace engine
