/*
 * Watches the X window beneath an SDL window and tells whether it still exists and whether a
 * window manager runs. GuardWindow records the connection and window id and installs a
 * process-wide Xlib error handler; that handler or a failed query then sets the lost flag. The
 * state is shared by the whole file, so one window is guarded at a time, and only guarding again
 * clears the flag.
 */
#include "x11_window_facts.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <string>

#include "platform/log/log.h"

namespace engine::x11 {

namespace {

std::atomic<unsigned long> guarded{0};
std::atomic<bool> lost{false};
Display* guardedDisplay = nullptr;

Display* DisplayOf(SDL_Window* window, ::Window* xid = nullptr) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the struct, so it must be set before the call below.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  if (xid) *xid = info.info.x11.window;
  return info.info.x11.display;
}

int OnError(Display* display, XErrorEvent* e) {
  char text[256] = {};
  XGetErrorText(display, e->error_code, text, sizeof(text));
  const bool ours = guarded != 0 && e->resourceid == guarded;
  if (ours && (e->error_code == BadDrawable || e->error_code == BadWindow)) {
    // The window is gone under us: the first word says so, the rest of the way out is quiet.
    if (!lost.exchange(true))
      Log::Warning(std::string("Window: the X server no longer has the game's window (") + text +
                   "); closing");
    // Xlib ignores the value; returning at all is what keeps the process running.
    return 0;
  }
  Log::Warning(std::string("Window: X error ") + text + " (request " +
               std::to_string(e->request_code) + ")");
  return 0;
}

}  // namespace

void GuardWindow(SDL_Window* window) {
  ::Window xid = 0;
  Display* d = DisplayOf(window, &xid);
  if (!d) return;
  guardedDisplay = d;
  guarded = xid;
  lost = false;
  XSetErrorHandler(OnError);
}

void GuardAgain() {
  if (guarded != 0) XSetErrorHandler(OnError);
}

void Settle() {
  if (!guardedDisplay) return;
  GuardAgain();
  // False leaves the events already queued in place.
  XSync(guardedDisplay, False);
}

bool WindowLost() {
  return lost;
}

bool WindowStillThere() {
  if (lost) return false;
  if (!guardedDisplay || guarded == 0) return true;
  XWindowAttributes attributes;
  // A zero status means the query failed, so the loss is noted even if the handler did not match
  // the error to this window.
  if (XGetWindowAttributes(guardedDisplay, guarded, &attributes) == 0) lost = true;
  return !lost;
}

bool WindowManagerRunning(SDL_Window* window) {
  Display* d = DisplayOf(window);
  if (!d) return true;
  // An EWMH window manager names its check window on the root; without one nobody acts on a
  // fullscreen request.
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  // The atom was looked up without creating it, so None means no program on this server has ever
  // used the name.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                  &format, &count, &after, &data) == Success &&
               type == XA_WINDOW && count == 1;
  // Xlib can hand back data even when the type or count is wrong, so it is freed whatever was
  // found.
  if (data) XFree(data);
  return found;
}

}  // namespace engine::x11
