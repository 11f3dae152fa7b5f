/*
 * Turns the text of a script into a list of events and plays them into the engine as its frames
 * pass. InstallInputScript reads the file, parses it and registers an InputScript only when both
 * steps succeed, so a bad script plays nothing. From then on OnInput asks Due about the event at
 * next_ and passes due ones to Play, which drives the keyboard state of Input or the event system
 * of GuiService. Element paths are looked up when an event plays, not when the script is parsed.
 */
#include "platform/gui/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/gui/event_system.h"
#include "platform/gui/gui_service.h"
#include "platform/gui/ui_path.h"
#include "platform/input/input.h"
#include "platform/log/log.h"

namespace engine {
namespace {

// from_chars also reads "inf" and "nan", which are no place and no moment.
bool ToNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up, so 12px is refused rather than read as 12.
  return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

// A screen coordinate is a float; a number too big for one is no point on any screen.
bool ToCoordinate(const std::string& text, float& out) {
  double v = 0;
  // Checked while still a double, because converting a value outside the float range is undefined
  // behaviour.
  if (!ToNumber(text, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(v);
  return true;
}

std::string Describe(Vec2 p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

const char* ActionName(ScriptEvent::Action a) {
  switch (a) {
    case ScriptEvent::Action::Tap:
      return "tap";
    case ScriptEvent::Action::Down:
      return "down";
    case ScriptEvent::Action::Drag:
      return "drag";
    case ScriptEvent::Action::Up:
      return "up";
    case ScriptEvent::Action::KeyDown:
    case ScriptEvent::Action::KeyUp:
      return "key";
  }
  return "?";
}

// The scripted pointer is the first one, as a single-touch window's would be.
constexpr int kScriptPointer = 0;

}  // namespace

// Stops at the first bad line and returns its error with no events, so callers never get half a
// script. Blank and comment-only lines are skipped but still counted, which keeps the reported
// line numbers true to the file.
ParsedScript ParseInputScript(std::string_view text, std::string_view label) {
  ParsedScript r;
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNo = 0;
  // The latest frame and time so far, and how the script wrote them.
  std::pair<double, std::string> lastFrame{0, "0"}, lastTime{0, "0"};
  auto fail = [&](const std::string& why) {
    r.error = std::string(label) + ":" + std::to_string(lineNo) + ": " + why;
    r.events.clear();
    return r;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream line(raw);
    std::vector<std::string> w;
    for (std::string word; line >> word;) w.push_back(word);
    if (w.empty()) continue;
    ScriptEvent e;
    e.line = lineNo;
    if (w[0] == "frame")
      e.when = ScriptEvent::When::Frame;
    else if (w[0] == "time")
      e.when = ScriptEvent::When::Time;
    else
      return fail("expected 'frame N' or 'time SECONDS', not '" + w[0] + "'");
    // The word count is tested first, which makes w[1] here and w[2] below valid to read.
    if (w.size() < 3 || !ToNumber(w[1], e.at) || e.at < 0)
      return fail("'" + w[0] + "' needs a number of 0 or more and then an action");
    if (e.when == ScriptEvent::When::Frame && e.at != std::floor(e.at))
      return fail("a frame is a whole number, not '" + w[1] + "'");
    // Frames and times are each ordered among themselves only: frame 30, time 0.5, frame 40
    // passes, while frame 30, time 0.5, frame 20 fails because 20 is below 30. Equal values are
    // allowed, so several events can share a frame.
    auto& last = e.when == ScriptEvent::When::Frame ? lastFrame : lastTime;
    if (e.at < last.first)
      return fail("events must be in time order; " + w[1] + " comes after " + last.second);
    last = {e.at, w[1]};
    const std::string& act = w[2];
    if (act == "key") {
      std::optional<Key> key = w.size() == 5 ? KeyFromName(w[3]) : std::nullopt;
      if (w.size() != 5 || (w[4] != "down" && w[4] != "up"))
        return fail("expected 'key NAME down' or 'key NAME up'");
      if (!key) return fail("unknown key '" + w[3] + "'");
      e.key = *key;
      e.action = w[4] == "down" ? ScriptEvent::Action::KeyDown : ScriptEvent::Action::KeyUp;
    } else {
      if (act == "tap")
        e.action = ScriptEvent::Action::Tap;
      else if (act == "down")
        e.action = ScriptEvent::Action::Down;
      else if (act == "drag")
        e.action = ScriptEvent::Action::Drag;
      else if (act == "up")
        e.action = ScriptEvent::Action::Up;
      else
        return fail("unknown action '" + act + "' (tap, down, drag, up or key)");
      float x = 0, y = 0;
      // The word count tells the two target forms apart: frame 30 tap 10 20 has five words and is
      // a point, frame 30 tap Root/btnClose has four and is a path. A path therefore cannot
      // contain spaces.
      if (w.size() == 5 && ToCoordinate(w[3], x) && ToCoordinate(w[4], y))
        e.point = Vec2(x, y);
      else if (w.size() == 4)
        e.path = w[3];
      else
        return fail("'" + act + "' needs a screen point X Y or an element path");
    }
    r.events.push_back(std::move(e));
  }
  return r;
}

InputScript::InputScript(Engine& engine, std::vector<ScriptEvent> events, std::string label)
    : engine_(engine), events_(std::move(events)), label_(std::move(label)) {}

InputScript& InputScript::Install(Engine& engine, std::vector<ScriptEvent> events,
                                  std::string label) {
  engine.Provide<InputScript>(
      std::make_unique<InputScript>(engine, std::move(events), std::move(label)));
  InputScript* s = engine.Get<InputScript>();
  engine.AddSystem(s);
  return *s;
}

bool InputScript::Due(const ScriptEvent& e) const {
  const TimeState& clock = engine_.Clock();
  // At-least rather than equality lets an event whose exact frame has already passed still play.
  // The time branch reads the unscaled clock, so scaling game time does not shift the script.
  if (e.when == ScriptEvent::When::Frame) return static_cast<double>(clock.frameCount) >= e.at;
  return clock.unscaledTime >= e.at;
}

// Stops at the first event that is not due, even if later ones are: after an event at time 5, one
// for frame 10 waits until five seconds have passed. next_ moves on before Play runs, so an event
// whose target is missing is skipped and not retried.
void InputScript::OnInput() {
  // Frame and time events may interleave; each plays at its first due frame, in script order.
  while (next_ < events_.size() && Due(events_[next_])) Play(events_[next_++]);
}

void InputScript::Play(const ScriptEvent& e) {
  std::string where = "input: " + label_ + ":" + std::to_string(e.line) + ": ";
  if (e.action == ScriptEvent::Action::KeyDown || e.action == ScriptEvent::Action::KeyUp) {
    bool down = e.action == ScriptEvent::Action::KeyDown;
    Input::Of(engine_).SetKey(e.key, down);
    Log::Info("input: key " + std::string(KeyName(e.key)) + (down ? " down" : " up"));
    return;
  }
  EventSystem& events = GuiService::Of(engine_).Events();
  Vec2 at;
  std::string target;
  if (e.point) {
    at = *e.point;
    target = Describe(at);
  } else {
    SceneObject* o = events.FindByPath(e.path);
    if (!o || !events.ScreenCenterOf(*o, at)) {
      Log::Warning(where + "no active interface element on screen at '" + e.path + "'");
      return;
    }
    target = e.path + " " + Describe(at);
  }
  std::string what = std::string("input: ") + ActionName(e.action) + " " + target;
  switch (e.action) {
    case ScriptEvent::Action::Tap:
    case ScriptEvent::Action::Down: {
      events.InjectPointerDown(at, kScriptPointer);
      // Asked between press and release, so that a tap can also log which object took the press.
      SceneObject* took = events.PressedObject(kScriptPointer);
      what += took ? " -> " + ObjectPath(*took) : " -> nothing";
      if (e.action == ScriptEvent::Action::Tap) events.InjectPointerUp(at, kScriptPointer);
      break;
    }
    case ScriptEvent::Action::Drag:
      events.InjectPointerMove(at, kScriptPointer);
      break;
    case ScriptEvent::Action::Up:
      events.InjectPointerUp(at, kScriptPointer);
      break;
    default:
      break;
  }
  Log::Info(what);
}

namespace {
// The whole file, read with a bound: a script is a few kilobytes, and a device that never ends
// (/dev/zero) must not fill memory. A folder, a file that cannot be read or one past the bound
// is an error naming the file and why.
bool ReadScriptFile(const std::string& file, std::string& text, std::string& error) {
  struct stat st {};
  // On POSIX systems a folder can be opened read-only, so without this test the failure would
  // surface only in read. A failed stat is not reported here, because the open below then supplies
  // the reason.
  if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = "the input script '" + file + "' is a folder, not a file";
    return false;
  }
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read the input script '" + file + "': " + std::strerror(errno);
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the call before any data arrived, so the read is repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before close, which may overwrite errno.
      error = "cannot read the input script '" + file + "': " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // Tested before the append, so text never grows past the bound: exactly 4194304 bytes pass,
    // one more is refused.
    if (text.size() + static_cast<size_t>(n) > kMaxInputScriptBytes) {
      error = "the input script '" + file + "' is larger than " +
              std::to_string(kMaxInputScriptBytes / 1048576) + " MiB";
      ::close(fd);
      return false;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}
}  // namespace

// error is written only on failure. A script with no events is valid and installs one that is
// Finished at once.
bool InstallInputScript(Engine& engine, const std::string& file, std::string& error) {
  std::string text;
  if (!ReadScriptFile(file, text, error)) return false;
  ParsedScript parsed = ParseInputScript(text, file);
  if (!parsed.error.empty()) {
    error = parsed.error;
    return false;
  }
  InputScript::Install(engine, std::move(parsed.events), file);
  return true;
}

}  // namespace engine
