#pragma once
// The window and input service. Positions are in drawable pixels, the same space the renderer
// draws in, so a pointer lands where the picture is on HiDPI screens too. They count from the
// window's top-left corner, as windowing systems report them; WindowInput
// (platform/input/window_input.h) is the one place that turns them into the engine's screen
// points, which count from the bottom-left.
#include <deque>
#include <memory>
#include <string>

#include "platform/input/key.h"
#include "platform/math/vec.h"

namespace engine {

enum class InputEventType {
  PointerDown,
  PointerMove,
  PointerUp,
  KeyDown,
  KeyUp,
  Resized,
  Hidden,
  Shown,
  // A gamepad's left stick moved: position holds it (x right, y up, each -1..1).
  Stick,
  Quit,
};

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  // Pointer events: 0 is the mouse, fingers count from 1.
  int pointerId = 0;
  Vec2 position;
  Key key = Key::Unknown;
  bool repeat = false;
  // Resized: the new drawable size.
  int width = 0;
  int height = 0;
};

struct Size {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const Size&) const = default;
};

struct WindowConfig {
  int width = 540;
  int height = 960;
  std::string title = "Tidecatch";
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  bool highDpi = true;
  // Opened hidden: tests and screenshots that need no visible window.
  bool hidden = false;
  // Multisampling of the window's own framebuffer; dropped when the driver cannot give it. The
  // GL renderer smooths edges itself once it knows the device (RendererConfig), so windows
  // usually ask for none: a software rasteriser pays for every sample.
  int samples = 0;
};

class IWindow {
 public:
  virtual ~IWindow() = default;
  // One queued event at a time; false once the queue is empty.
  virtual bool PollEvent(InputEvent& out) = 0;
  // Window size in the desktop's units (points).
  virtual Size WindowSize() const = 0;
  // Drawable size in pixels; what the renderer draws and what pointer positions measure.
  virtual Size ScreenSize() const = 0;
  virtual void Swap() = 0;
  virtual void SetFullscreen(bool on) = 0;
  virtual bool IsFullscreen() const = 0;
  virtual void SetVsync(bool on) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // False keeps the screen awake while the game runs.
  virtual void SetScreenSaver(bool allowed) = 0;
  // True once the user asked to close the window.
  virtual bool QuitRequested() const = 0;
  // True when the window owns a graphics context a drawing renderer can use.
  virtual bool HasGraphicsContext() const = 0;
  // False once the window is gone (asked to close, or destroyed under the game): a frame drawn
  // into a window that no longer exists can harm, so none is begun.
  virtual bool Drawable() const { return !QuitRequested(); }
};

// A window with no screen: a fixed size, events the test queues, swaps only counted.
class ScriptedWindow : public IWindow {
 public:
  explicit ScriptedWindow(Size size = {540, 960}) : size_(size) {}

  void Push(const InputEvent& e) { queue_.push_back(e); }
  void PushPointer(InputEventType type, Vec2 position, int pointerId = 0);
  void PushKey(InputEventType type, Key key);
  void PushStick(Vec2 stick);
  // Changes the size and queues the Resized event a real window would send.
  void Resize(Size size);
  int Swaps() const { return swaps_; }

  bool PollEvent(InputEvent& out) override;
  Size WindowSize() const override { return size_; }
  Size ScreenSize() const override { return size_; }
  void Swap() override { ++swaps_; }
  void SetFullscreen(bool on) override { fullscreen_ = on; }
  bool IsFullscreen() const override { return fullscreen_; }
  void SetVsync(bool) override {}
  void SetTitle(const std::string& title) override { title_ = title; }
  const std::string& Title() const { return title_; }
  void SetScreenSaver(bool) override {}
  bool QuitRequested() const override { return quit_; }
  bool HasGraphicsContext() const override { return false; }

 private:
  Size size_;
  std::deque<InputEvent> queue_;
  std::string title_;
  int swaps_ = 0;
  bool fullscreen_ = false;
  bool quit_ = false;
};

}  // namespace engine
