/*
 * Reads scripted input and plays it back against the engine. Load reads a whole file and hands it
 * to Parse, which checks each line and stores it as an event, or gives up at the first bad line
 * with an error that names it. ApplyFrame then walks the stored events with one forward cursor, so
 * it relies on the frame order that Parse enforces. Pointer events go to the script's own joystick
 * object, key events to the engine's input.
 */
#include "app/input_script.h"

#include <fstream>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace {

// Leaves out untouched unless both numbers could be read.
bool ReadPoint(std::istringstream& in, engine::Vec2& out) {
  float x = 0, y = 0;
  if (!(in >> x >> y)) return false;
  out = {x, y};
  return true;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& label,
                                              std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  int lastFrame = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so the number in an error matches the line in the file.
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;
    auto fail = [&](const std::string& why) {
      error = label + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    InputEvent e;
    try {
      size_t used = 0;
      e.frame = std::stoi(first, &used);
      // stoi stops at the first character that is no digit: "30x" yields 30 with used at 2 of 3,
      // and is refused here. Text with no number, or one too large, throws instead.
      if (used != first.size() || e.frame < 0)
        return fail("expected a frame number, not '" + first + "'");
    } catch (...) {
      return fail("expected a frame number, not '" + first + "'");
    }
    // Equal frames pass, so several events can share one frame and keep their order.
    if (e.frame < lastFrame) return fail("frame " + first + " comes before the line above");
    lastFrame = e.frame;
    std::string action;
    in >> action;
    if (action == "down" || action == "drag" || action == "up") {
      e.kind = action == "down"   ? InputEvent::Kind::Down
               : action == "drag" ? InputEvent::Kind::Drag
                                  : InputEvent::Kind::Up;
      if (!ReadPoint(in, e.point)) return fail(action + " needs a screen point: x y");
    } else if (action == "key") {
      std::string name, state;
      in >> name >> state;
      std::optional<engine::Key> key = engine::KeyFromName(name);
      if (!key) return fail("unknown key '" + name + "'");
      if (state != "down" && state != "up") return fail("key " + name + " needs down or up");
      e.kind = InputEvent::Kind::Key;
      e.key = *key;
      e.keyDown = state == "down";
    } else {
      return fail("unknown action '" + action + "' (down, drag, up or key)");
    }
    std::string rest;
    if (in >> rest) return fail("unexpected '" + rest + "' at the end of the line");
    script.events_.push_back(e);
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the input script " + file;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file, error);
}

void InputScript::ApplyFrame(int frame, engine::Engine& engine) {
  // The <= also applies events of frames the caller skipped. The cursor is not rewound, so each
  // event is applied once.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const InputEvent& e = events_[next_++];
    switch (e.kind) {
      case InputEvent::Kind::Down:
        joystick_.Down(e.point);
        break;
      case InputEvent::Kind::Drag:
        joystick_.Drag(e.point);
        break;
      case InputEvent::Kind::Up:
        joystick_.Up(e.point);
        break;
      case InputEvent::Kind::Key:
        engine::Input::Of(engine).SetKey(e.key, e.keyDown);
        break;
    }
  }
}
