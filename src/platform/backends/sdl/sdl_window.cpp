/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into the game's input events.
 * A poll drains SDL's queue through Translate, then looks for a lost X window and for a drawable
 * size that differs from the last one reported. Once the quit flag is set it stays set, and the
 * window no longer counts as drawable. Order matters at both ends: hints come before SDL starts,
 * GL attributes before the window is made, and the X guard once it exists, while the destructor
 * takes things down in reverse.
 */
#include "sdl_window.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "gl_api.h"
#include "platform/log/log.h"
#include "platform/render/backends.h"
#include "x11_window_facts.h"

namespace engine {

namespace {

void ChooseVideoDriver() {
  // With no display SDL would try X11 and fail; offscreen still gives a real GL context (EGL).
  if (DisplayAvailable()) return;
  // SDL picks its driver while the video subsystem starts, so the hint has to be set before that.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

// SDL reads these attributes when it creates the window and the context, so Open calls this before
// each attempt.
void RequestContext(int samples) {
#ifdef __EMSCRIPTEN__
  // OpenGL ES 3.0 is what SDL asks the browser for as WebGL 2.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // With 0 samples both multisample values become 0, which asks for a plain framebuffer; the
  // second attempt in Open depends on that.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowConfig& config) {
  ChooseVideoDriver();
  // Touch screens send fingers; the mouse copies SDL makes of them would count every touch twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Window: SDL video could not start: ") + SDL_GetError());
    return nullptr;
  }
  // From here an early return runs the destructor, which frees whatever exists so far and quits
  // the subsystems. The failed start above returns before this, so nothing is quit that never
  // started.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int width = config.width > 0 ? config.width : 540;
  int height = config.height > 0 ? config.height : 960;
  // Smoothed edges matter for thin low-poly silhouettes; drop them where the driver says no.
  for (int samples : {std::clamp(config.samples, 0, 16), 0}) {
    // A request for 4 samples is tried as 4, then 0; a request for 40 is clamped and tried as 16,
    // then 0.
    RequestContext(samples);
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    // A driver can refuse the samples at window creation already, so this failure moves on to the
    // next attempt too.
    if (!w->window_) continue;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->samples_ = samples;
      break;
    }
    // The window goes along with the failed context, because its pixel format was chosen for the
    // sample count that was refused.
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->window_ || !w->context_) {
    Log::Error(std::string("Window: no ") + kGlName + " window on video driver \"" +
               (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") +
               "\": " + SDL_GetError());
    return nullptr;
  }
  // The swap interval belongs to the current context, and creating the context has just made it
  // current.
  w->SetVsync(config.vsync);
  x11::GuardWindow(w->window_);
  // Starting from the present size keeps the first poll from sending a Resized event when nothing
  // has changed.
  w->reported_ = w->ScreenSize();
  // Without a controller subsystem the window still plays; the stick just never moves.
  w->padSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  Log::Info(std::string("Window: ") + std::to_string(width) + "x" + std::to_string(height) +
            " on \"" + SDL_GetCurrentVideoDriver() + "\"");
  return w;
}

SdlWindow::~SdlWindow() {
  x11::GuardAgain();
  if (pad_) SDL_GameControllerClose(pad_);
  if (padSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (context_) SDL_GL_DeleteContext(context_);
  // Deleting the context runs driver code that may have swapped the X error handler, so the guard
  // is set once more before the window goes.
  x11::GuardAgain();
  if (window_) SDL_DestroyWindow(window_);
  // This needs the X connection that SDL owns, so it has to run before the video subsystem quits.
  x11::Settle();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
}

Size SdlWindow::WindowSize() const {
  Size s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

Size SdlWindow::ScreenSize() const {
  Size s;
  SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
  return s;
}

// SDL reports the mouse in window units while the game gets drawable pixels. With a window 540
// wide and a drawable 1080 wide, x = 100 becomes 200. A zero window size falls back to a scale of
// 1 instead of dividing by zero.
Vec2 SdlWindow::ToPixels(int x, int y) const {
  Size win = WindowSize(), px = ScreenSize();
  float sx = win.width > 0 ? static_cast<float>(px.width) / win.width : 1.0f;
  float sy = win.height > 0 ? static_cast<float>(px.height) / win.height : 1.0f;
  return {x * sx, y * sy};
}

int SdlWindow::FingerSlot(SDL_FingerID finger, bool release) {
  auto it = fingers_.find(finger);
  int slot;
  if (it != fingers_.end()) {
    slot = it->second;
  } else {
    // The smallest free id, so ids stay small and a lifted finger's id is reused.
    slot = 1;
    // The map is ordered by finger, not by slot, so one pass can step onto a slot it has already
    // gone by. With slots 2 and 1 stored in that order, the first pass moves 1 to 2, the second
    // moves 2 to 3, and the third finds 3 free.
    for (bool taken = true; taken;) {
      taken = false;
      for (auto& [f, s] : fingers_)
        if (s == slot) {
          taken = true;
          ++slot;
        }
    }
    fingers_[finger] = slot;
  }
  // The slot was read before the erase, so the lifting finger's last event still carries its id.
  if (release) fingers_.erase(finger);
  return slot;
}

void SdlWindow::OpenPad(int deviceIndex) {
  if (pad_ || !SDL_IsGameController(deviceIndex)) return;
  pad_ = SDL_GameControllerOpen(deviceIndex);
  // A failed open leaves pad_ null, so the next controller that is added gets its chance.
  if (pad_) {
    const char* name = SDL_GameControllerName(pad_);
    Log::Info(std::string("Window: gamepad \"") + (name ? name : "unnamed") + "\" steers");
  }
}

Vec2 SdlWindow::PadStick() const {
  if (!pad_) return {};
  // Sticks rest a little off centre; a small dead zone keeps a resting stick from steering.
  constexpr float kDeadZone = 0.2f;
  // SDL's axes reach 32767 with down positive; Y is negated so that pushing up gives a positive
  // value.
  Vec2 v{SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f,
         -SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f};
  float length = v.Length();
  if (length < kDeadZone) return {};
  // Rescaled past the dead zone so a small push steers gently, capped at full deflection.
  float scaled = std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
  // This keeps the direction and changes only the length: a push of 0.6 becomes (0.6 - 0.2) / 0.8
  // = 0.5. The length is at least 0.2 here, so the division cannot meet zero.
  return v * (scaled / length);
}

// True means out holds an event for the game. False means the event was handled here or is of no
// interest, and PollEvent takes the next one.
bool SdlWindow::Translate(const SDL_Event& e, InputEvent& out) {
  out = {};
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      out.type = InputEventType::Quit;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Copies of touches are dropped here too, so double counting does not hang on the hint set
      // in Open.
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      out.type =
          e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
      out.position = ToPixels(e.button.x, e.button.y);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      out.type = InputEventType::PointerMove;
      out.position = ToPixels(e.motion.x, e.motion.y);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Size px = ScreenSize();
      out.type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                 : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                          : InputEventType::PointerMove;
      out.pointerId = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERUP);
      // SDL gives finger positions as fractions of the window, so they scale straight to the
      // drawable: 0.5 across 1080 pixels is 540.
      out.position = {e.tfinger.x * px.width, e.tfinger.y * px.height};
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
      out.key = KeyFromSdl(e.key.keysym.sym);
      out.repeat = e.key.repeat != 0;
      // Ignoring repeats keeps a held F11 from flipping the mode back and forth. The key press is
      // still passed on to the game.
      if (out.type == InputEventType::KeyDown && out.key == Key::F11 && !out.repeat)
        SetFullscreen(!IsFullscreen());
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device this number is a device index, but for a removed one it is an instance
      // id, which is why the removal below compares ids.
      OpenPad(e.cdevice.which);
      return false;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        // The event goes out with the position left at its default, telling the game the stick is
        // centred; otherwise the last push would go on steering.
        lastStick_ = {};
        out.type = InputEventType::Stick;
        return true;
      }
      return false;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return false;
      Vec2 stick = PadStick();
      // Inside the dead zone each reading is the same zero vector, so a resting stick's jitter
      // sends nothing. The limit is on the squared length, so changes below 0.001 are dropped.
      if ((stick - lastStick_).SqrLength() < 1e-6f) return false;
      lastStick_ = stick;
      out.type = InputEventType::Stick;
      out.position = stick;
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          Size px = ScreenSize();
          // Noting the size here keeps PollEvent's own size check from reporting the same change
          // again.
          reported_ = px;
          out.type = InputEventType::Resized;
          out.width = px.width;
          out.height = px.height;
          return true;
        }
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          out.type = InputEventType::Hidden;
          return true;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          out.type = InputEventType::Shown;
          return true;
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          out.type = InputEventType::Quit;
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

// Hands out one event a call and returns false when there is nothing left to tell, so a caller
// repeats it until then.
bool SdlWindow::PollEvent(InputEvent& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (Translate(e, out)) return true;
  // Setting quit_ makes the loss of the window reach the game as a single Quit event, and a quit
  // already under way is not announced again.
  if (!quit_ && x11::WindowLost()) {
    quit_ = true;
    out = {};
    out.type = InputEventType::Quit;
    return true;
  }
  // A size SDL took on without an event (a fullscreen switch nobody answered, a size of our
  // own): the game draws and lays out for the size there is.
  Size px = ScreenSize();
  if (px.width != reported_.width || px.height != reported_.height) {
    reported_ = px;
    out = {};
    out.type = InputEventType::Resized;
    out.width = px.width;
    out.height = px.height;
    return true;
  }
  return false;
}

bool SdlWindow::Drawable() const {
  // quit_ is tested first, which spares the question to the X server once the game is closing.
  return !quit_ && x11::WindowStillThere();
}

void SdlWindow::Swap() {
  // This reads only the loss already noted; Drawable is the one that asks the server.
  if (x11::WindowLost()) return;
  SDL_GL_SwapWindow(window_);
}

// A window that covers the display is always put back by CoverScreen, even if a window manager has
// started since, because SDL was never told it was fullscreen.
void SdlWindow::SetFullscreen(bool on) {
  // Without a window manager SDL would take on the display's size while the window kept its
  // own: a cropped picture until a resize.
  if (covering_ || (on && !x11::WindowManagerRunning(window_))) return CoverScreen(on);
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("Window: fullscreen switch failed: ") + SDL_GetError());
}

void SdlWindow::CoverScreen(bool on) {
  // Covering twice would overwrite the saved rectangle with the display's own, and the old place
  // and size would be gone.
  if (on == covering_) return;
  if (on) {
    SDL_Rect display;
    // SDL returns a negative index when it cannot tell the display; the first display is taken
    // then.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) {
      Log::Warning(std::string("Window: no display size for fullscreen: ") + SDL_GetError());
      return;
    }
    // The place and size have to be saved before the border goes and the window moves, since
    // uncovering reads them back.
    SDL_GetWindowPosition(window_, &uncovered_.x, &uncovered_.y);
    SDL_GetWindowSize(window_, &uncovered_.w, &uncovered_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    Log::Info("Window: no window manager; fullscreen lays the window over the display (" +
              std::to_string(display.w) + "x" + std::to_string(display.h) + ")");
  } else {
    SDL_SetWindowSize(window_, uncovered_.w, uncovered_.h);
    SDL_SetWindowPosition(window_, uncovered_.x, uncovered_.y);
    SDL_SetWindowBordered(window_, SDL_TRUE);
  }
  covering_ = on;
}

bool SdlWindow::IsFullscreen() const {
  // SDL's desktop fullscreen flag includes the bit for ordinary fullscreen, so a nonzero result
  // matches either kind.
  return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetVsync(bool on) {
#ifdef __EMSCRIPTEN__
  // The browser's animation frame paces the loop; a swap interval would only re-time it.
  (void)on;
#else
  // Adaptive sync first: it only tears when a frame is late instead of halving the rate.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  // Also reached when the driver refuses adaptive sync, so turning sync on then asks for the plain
  // kind.
  SDL_GL_SetSwapInterval(on ? 1 : 0);
#endif
}

void SdlWindow::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::SetScreenSaver(bool allowed) {
  if (allowed)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

// The range cases need Key to keep its letters, digits and function keys in unbroken runs in SDL's
// order: SDLK_c lands on Key::A + 2. SDL's letter codes are the same with or without shift.
Key KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_RETURN:
      return Key::Enter;
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

const char* GraphicsApiName() {
  return kGlName;
}

bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  // The page's canvas is the display.
  return true;
#endif
  // A driver named in SDL_VIDEODRIVER counts as a display, so ChooseVideoDriver leaves that choice
  // alone.
  return std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

std::unique_ptr<IWindow> CreateSdlWindow(const WindowConfig& config) {
  return SdlWindow::Open(config);
}

}  // namespace engine
