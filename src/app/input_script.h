#pragma once
// Scripted input for headless play. One event per line, applied just before the frame it names
// runs (frame 0 is the first frame, in which the game starts up):
//
//   # a comment
//   30 down 375 500      pointer down at a screen point (pixels from the bottom-left corner)
//   31 drag 375 600      pointer moved while down
//   200 up 375 600       pointer released
//   400 key A down       a keyboard key goes down (or up)
//
// Frames must not go backwards. The same script and seed give the same run.
#include <optional>
#include <string>
#include <vector>

#include "app/joystick_stand_in.h"
#include "platform/input/key.h"
#include "platform/math/vec.h"

namespace engine {
class Engine;
}

struct InputEvent {
  enum class Kind { Down, Drag, Up, Key };
  int frame = 0;
  Kind kind = Kind::Down;
  engine::Vec2 point;
  engine::Key key = engine::Key::Unknown;
  bool keyDown = false;
};

class InputScript {
 public:
  // The events of a script text; on a bad line, the error names the label and the line.
  static std::optional<InputScript> Parse(const std::string& text, const std::string& label,
                                          std::string& error);
  static std::optional<InputScript> Load(const std::string& file, std::string& error);

  // Applies the events of this frame (in their order) to the engine's input and the joystick.
  void ApplyFrame(int frame, engine::Engine& engine);
  const std::vector<InputEvent>& Events() const { return events_; }
  int LastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

 private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
  JoystickStandIn joystick_;
};
