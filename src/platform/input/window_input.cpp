/*
 * Drains the window's event queue each frame and passes every event that is not filtered out to
 * its receiver. OnInput polls and Handle dispatches, converting pointer positions on the way. The
 * solo pointer and the hidden flag are the state that lasts from one event to the next.
 */
#include "platform/input/window_input.h"

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/gui/gui_service.h"
#include "platform/input/input.h"
#include "platform/render/window.h"
#include "platform/screen/screen.h"

namespace engine {

Vec2 WindowToScreenPoint(Vec2 windowPixels, int screenHeight) {
  // With a screen 720 high, a window y of 20 becomes 700.
  return {windowPixels.x, static_cast<float>(screenHeight) - windowPixels.y};
}

WindowInput::WindowInput(Engine& engine, IWindow& window) : engine_(engine), window_(window) {
  Size s = window_.ScreenSize();
  // A window without a usable size leaves the current Screen size alone.
  if (s.width > 0 && s.height > 0) Screen::SetSize(s.width, s.height);
  engine_.AddSystem(this);
}

WindowInput::~WindowInput() {
  engine_.RemoveSystem(this);
}

void WindowInput::OnInput() {
  InputEvent e;
  while (window_.PollEvent(e)) Handle(e);
}

void WindowInput::Handle(const InputEvent& e) {
  EventSystem& events = GuiService::Of(engine_).Events();
  Input& keys = Input::Of(engine_);
  bool pointer = e.type == InputEventType::PointerDown || e.type == InputEventType::PointerMove ||
                 e.type == InputEventType::PointerUp;
  // With multi-touch off only the first finger down counts until it lifts.
  if (pointer && !Application::multiTouchEnabled) {
    // -1 means no finger is tracked. Moves and lifts of other fingers fail the next test, and the
    // tracked finger's lift frees the slot but is still delivered below.
    if (e.type == InputEventType::PointerDown && soloPointer_ < 0) soloPointer_ = e.pointerId;
    if (e.pointerId != soloPointer_) return;
    if (e.type == InputEventType::PointerUp) soloPointer_ = -1;
  }
  // The height is read for each event, so a resize earlier in the queue already counts.
  Vec2 at = WindowToScreenPoint(e.position, Screen::Height());
  switch (e.type) {
    case InputEventType::PointerDown:
      events.InjectPointerDown(at, e.pointerId);
      break;
    case InputEventType::PointerMove:
      events.InjectPointerMove(at, e.pointerId);
      break;
    case InputEventType::PointerUp:
      events.InjectPointerUp(at, e.pointerId);
      break;
    case InputEventType::KeyDown:
      if (!e.repeat) keys.SetKey(e.key, true);
      break;
    case InputEventType::KeyUp:
      keys.SetKey(e.key, false);
      break;
    case InputEventType::Stick:
      // The position field carries the stick's axes here, so it is passed on without the flip.
      keys.SetStick(e.position);
      break;
    case InputEventType::Resized:
      if (e.width > 0 && e.height > 0) Screen::SetSize(e.width, e.height);
      break;
    case InputEventType::Quit:
      engine_.RequestQuit();
      break;
    case InputEventType::Hidden:
      hidden_ = true;
      break;
    case InputEventType::Shown:
      hidden_ = false;
      break;
  }
}

}  // namespace engine
