// Input scripts: any text is read as a --input script. It is either refused with the line named,
// or gives events in time order that play into a running screen without harm.
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/graphic.h"
#include "platform/gui/input_script.h"
#include "support/fuzz_support.h"

namespace {

constexpr int kFrames = 4;

// Holds a parse result to one of two shapes: an error with no events, or events whose order and
// fields are checked one by one. It runs before the events are moved into the engine.
void CheckParsed(const engine::ParsedScript& p) {
  using engine::ScriptEvent;
  if (!p.error.empty()) {
    FUZZ_CHECK(p.error.starts_with("fuzz.txt:"), "an error without its file and line");
    FUZZ_CHECK(p.events.empty(), "a refused script still gave events");
    return;
  }
  // Frame events and timed events are ordered apart, each against the last of its own kind. Frame
  // 3, then time 0.5, then frame 4 passes; frame 2 after frame 3 fails.
  double lastFrame = 0, lastTime = 0;
  int lastLine = 0;
  for (const ScriptEvent& e : p.events) {
    FUZZ_CHECK(std::isfinite(e.at) && e.at >= 0, "an event at " + std::to_string(e.at));
    // Strictly greater, from a start of 0: lines count from 1 and each gives at most one event.
    FUZZ_CHECK(e.line > lastLine, "events out of line order");
    lastLine = e.line;
    double& last = e.when == ScriptEvent::When::Frame ? lastFrame : lastTime;
    FUZZ_CHECK(e.at >= last, "events out of time order");
    last = e.at;
    if (e.when == ScriptEvent::When::Frame)
      FUZZ_CHECK(e.at == std::floor(e.at), "a frame that is not whole");
    const bool key =
        e.action == ScriptEvent::Action::KeyDown || e.action == ScriptEvent::Action::KeyUp;
    if (key) {
      FUZZ_CHECK(!e.point && e.path.empty(), "a key event with a pointer target");
    } else {
      // Both sides are truth values, so this holds when exactly one of point and path is given;
      // both or neither fails.
      FUZZ_CHECK(e.point.has_value() != !e.path.empty(), "a pointer event without one target");
      if (e.point)
        FUZZ_CHECK(std::isfinite(e.point->x) && std::isfinite(e.point->y),
                   "a screen point that is not a number");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  engine::ParsedScript parsed = engine::ParseInputScript(fuzz::AsText(data, size), "fuzz.txt");
  CheckParsed(parsed);
  if (!parsed.error.empty()) return 0;

  // A screen with one button under Root, so paths can hit, miss or name something else.
  engine::Engine engine;
  engine::Scene& scene = engine.GetScene();
  engine::SceneObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  engine::SceneObject* root = scene.CreateObject("Root", &canvas->Transform());
  root->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
  engine::SceneObject* button = scene.CreateObject("btnClose", &root->Transform());
  button->AddComponent<engine::RectTransform>()->sizeDelta = {200, 100};
  button->AddComponent<engine::Image>();
  int clicks = 0;
  button->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });

  engine::InputScript::Install(engine, std::move(parsed.events), "fuzz.txt");
  // Four steps of 1/60 cover about 0.067 seconds, so a timed event due later has been checked
  // above but does not play here.
  for (int i = 0; i < kFrames; ++i) engine.RunFrame(1.0 / 60.0);
  // With at most one event a line, the byte count is a loose ceiling on clicks: a 40-byte script
  // may give no more than 40.
  FUZZ_CHECK(clicks <= static_cast<int>(size), "more clicks than the script could ask for");
  return 0;
}
