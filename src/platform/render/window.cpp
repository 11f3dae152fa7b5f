/*
 * Feeds scripted input through a first-in, first-out queue: the push methods and Resize append
 * events, and PollEvent hands them back one per call.
 */
#include "platform/render/window.h"

namespace engine {

void ScriptedWindow::PushPointer(InputEventType type, Vec2 position, int pointerId) {
  InputEvent e;
  e.type = type;
  e.position = position;
  e.pointerId = pointerId;
  queue_.push_back(e);
}

void ScriptedWindow::PushKey(InputEventType type, Key key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  queue_.push_back(e);
}

void ScriptedWindow::PushStick(Vec2 stick) {
  InputEvent e;
  e.type = InputEventType::Stick;
  e.position = stick;
  queue_.push_back(e);
}

void ScriptedWindow::Resize(Size size) {
  size_ = size;
  InputEvent e;
  e.type = InputEventType::Resized;
  e.width = size.width;
  e.height = size.height;
  queue_.push_back(e);
}

bool ScriptedWindow::PollEvent(InputEvent& out) {
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  // Quit takes effect when it is polled, not when it is pushed, so events queued ahead of it are
  // delivered first.
  if (out.type == InputEventType::Quit) quit_ = true;
  return true;
}

}  // namespace engine
