#pragma once
// Input scripts: pointer and key events played into a running engine at given frames or times,
// through the same event system and keyboard a window feeds. Headless runs use them to play.
//
// One event a line, in the order they happen; '#' starts a comment:
//
//   frame 30 tap Root/btnClose        tap the top-most active element at the path
//   frame 40 down 375 600             press at a screen point (pixels, bottom-left, y up)
//   frame 41 drag 420 640             move the pressed pointer
//   frame 42 up Win_MainWindow/Root   release at the centre of an element
//   time 2.5 key Space down           a key going down at 2.5 s of real time
//   time 2.6 key Space up
//
// A pointer target is either two numbers (a screen point) or a slash path, whose first step is
// an object anywhere in the scene (world-space elements: where the main camera shows them).
// Frames count from 1; a time is in seconds since the start.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/system.h"
#include "platform/input/key.h"
#include "platform/math/vec.h"

namespace engine {

class Engine;

struct ScriptEvent {
  enum class When { Frame, Time };
  enum class Action { Tap, Down, Drag, Up, KeyDown, KeyUp };
  When when = When::Frame;
  double at = 0;  // frame number or seconds
  Action action = Action::Tap;
  std::optional<Vec2> point;  // pointer events at a screen point
  std::string path;           // pointer events at an element
  Key key{};
  int line = 0;
};

struct ParsedScript {
  std::vector<ScriptEvent> events;
  std::string error;  // "<label>:<line>: what", empty when the script was understood
};

ParsedScript ParseInputScript(std::string_view text, std::string_view label);

class InputScript : public System {
 public:
  InputScript(Engine& engine, std::vector<ScriptEvent> events, std::string label);
  // The engine owns the script and runs it in its loop.
  static InputScript& Install(Engine& engine, std::vector<ScriptEvent> events, std::string label);

  // After the window's input, before the event system handles the frame's pointers.
  int Order() const override { return -300; }
  void OnInput() override;
  bool Finished() const { return next_ >= events_.size(); }

 private:
  void Play(const ScriptEvent& e);
  bool Due(const ScriptEvent& e) const;

  Engine& engine_;
  std::vector<ScriptEvent> events_;
  std::string label_;
  size_t next_ = 0;
};

// The largest script file read: far above any real script, far below a device that never ends.
inline constexpr size_t kMaxInputScriptBytes = 4u * 1024 * 1024;

// Reads a script file and installs it; false with a message naming the file and line otherwise
// (or why the file cannot be read: a folder, no permission, larger than kMaxInputScriptBytes).
bool InstallInputScript(Engine& engine, const std::string& file, std::string& error);

}  // namespace engine
