#pragma once
// Feeds a window's events into one engine at the start of every frame: pointers to the
// interface event system, keys to Input, a new size to Screen, a close request to the loop.
//
// Windows count pointer positions from their top-left corner; the engine's screen points count
// from the bottom-left, y up, as the camera and the canvases do. WindowToScreenPoint is the one
// place where one becomes the other. With Application::multiTouchEnabled off, only the first
// pointer down counts until it is lifted.
#include "platform/engine/system.h"
#include "platform/math/vec.h"

namespace engine {

class Engine;
class IWindow;
struct InputEvent;

Vec2 WindowToScreenPoint(Vec2 windowPixels, int screenHeight);

class WindowInput : public System {
 public:
  // Adds itself to the engine's loop; the window and the engine outlive it.
  WindowInput(Engine& engine, IWindow& window);
  ~WindowInput() override;
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // Before the event system takes its posted events and before the input scripts.
  int Order() const override { return -400; }
  void OnInput() override;
  // One window event, as OnInput hands each on; also for a paused loop that runs no frames.
  void Handle(const InputEvent& e);
  // True while the window is hidden or minimised: the game's time stands still.
  bool Hidden() const { return hidden_; }

 private:
  Engine& engine_;
  IWindow& window_;
  int soloPointer_ = -1;
  bool hidden_ = false;
};

}  // namespace engine
