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
  if (out.type == InputEventType::Quit) quit_ = true;
  return true;
}

const char* KeyName(Key key) {
  static const char* const kNames[] = {
      "Unknown", "Escape", "Enter", "Space", "Backspace", "Tab", "Left", "Right", "Up", "Down",
      "A",       "B",      "C",     "D",     "E",         "F",   "G",    "H",     "I",  "J",
      "K",       "L",      "M",     "N",     "O",         "P",   "Q",    "R",     "S",  "T",
      "U",       "V",      "W",     "X",     "Y",         "Z",   "0",    "1",     "2",  "3",
      "4",       "5",      "6",     "7",     "8",         "9",   "F1",   "F2",    "F3", "F4",
      "F5",      "F6",     "F7",    "F8",    "F9",        "F10", "F11",  "F12"};
  auto i = static_cast<size_t>(key);
  return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "Unknown";
}

}  // namespace engine
