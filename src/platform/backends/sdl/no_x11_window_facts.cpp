// The browser build's answers: a page's canvas has no X server under it, so nothing can drop
// it behind the game's back, and going fullscreen is the browser's own business.
#include "x11_window_facts.h"

namespace engine::x11 {

void GuardWindow(SDL_Window*) {}
void GuardAgain() {}
void Settle() {}
bool WindowLost() {
  return false;
}
bool WindowStillThere() {
  return true;
}
bool WindowManagerRunning(SDL_Window*) {
  return true;
}

}  // namespace engine::x11
