#pragma once
// Inside the SDL backend only. What SDL does not tell about the X server under a window: whether
// a window manager runs (fullscreen is a request to one, and nothing answers it without one),
// and whether the server has dropped the window (a tool that destroys it, as
// `xdotool windowclose` does). Off X11 the answers are "a manager runs" and "not lost".
#include <SDL.h>

namespace engine::x11 {

// Puts an error handler before Xlib's own, which ends the process: errors about this window are
// noted (the window is lost), any other is logged, and play goes on to a clean quit.
void GuardWindow(SDL_Window* window);
// Puts the handler back before the window is taken down: libraries that set their own for a
// while may have put Xlib's back, and tearing down a lost window raises errors of its own.
void GuardAgain();
// Waits for the server's answers to what was sent, so errors of a teardown reach the guard
// before SDL puts Xlib's own handler back as it closes the display.
void Settle();
bool WindowLost();
// Asks the server whether the window is still there (one round trip); false once it is lost.
// Software drivers size their buffers from the window when a frame starts, and take garbage
// sizes from a window that is gone, so a frame is begun only on a window that is there.
bool WindowStillThere();
bool WindowManagerRunning(SDL_Window* window);

}  // namespace engine::x11
