/*
 * Parses small text scripts of timed input, plays them on a running engine and checks what arrives
 * and on which frame. A script is parsed whole, then installed on the engine, which plays its
 * events as frames run. Points and element paths are routed like real presses, and keys go to the
 * engine's keyboard. The second half feeds in faulty scripts and compares the complete error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_test_util.h"
#include "platform/gui/input_script.h"
#include "platform/input/input.h"

using namespace engine;
using namespace guitest;

namespace {

// The parent named Root has no graphic and so cannot be hit itself; the button stretched over it
// covers x 275..475, y 0..100. Each log entry ends with the frame count, so comparing the log
// checks timing as well as routing.
struct ScriptedScreen {
  ReferenceScreen reference;
  Engine engine;
  SceneObject* canvas = MakeCanvas(engine.GetScene(), "Canvas", 0);
  SceneObject* ctrl = MakeRect(canvas, "etCtrl", Stretch());
  SceneObject* root =
      MakeRect<void>(canvas, "Root", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 100}, {}});
  SceneObject* button = MakeRect(root, "btnClose", Stretch());
  std::vector<std::string> log;

  ScriptedScreen() {
    button->AddComponent<Button>()->onClick.AddListener(
        [this] { log.push_back("click @" + std::to_string(engine.Clock().frameCount)); });
    auto* trigger = ctrl->AddComponent<EventTrigger>();
    for (auto [type, name] : {std::pair{EventTriggerType::PointerDown, "down"},
                              std::pair{EventTriggerType::Drag, "drag"},
                              std::pair{EventTriggerType::PointerUp, "up"}}) {
      std::string n = name;
      trigger->GetOrAddEntry(type).callback.AddListener([this, n](PointerEventData& d) {
        log.push_back(n + " " + std::to_string(static_cast<int>(d.position.x)) + "," +
                      std::to_string(static_cast<int>(d.position.y)) + " @" +
                      std::to_string(engine.Clock().frameCount));
      });
    }
  }
  // A fatal check in a helper leaves only the helper, so after a parse error the calling test
  // carries on with nothing installed. With 0 frames the script is installed and the test steps
  // the engine itself.
  void Play(const std::string& text, int frames) {
    ParsedScript p = ParseInputScript(text, "test.txt");
    ASSERT_EQ(p.error, "");
    InputScript::Install(engine, p.events, "test.txt");
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0 / 60.0);
  }
};

}  // namespace

TEST(InputScript, TapsAnElementByPathAndPressesDragsAndReleasesAtPointsOnTheirFrames) {
  ScriptedScreen s;
  s.Play(
      "# a tap, then a drag on the control area\n"
      "frame 2 tap Root/btnClose\n"
      "frame 3 down 100 400   # trailing comment\n"
      "frame 4 drag 150 450\n"
      "frame 4 up 150 450\n",
      6);
  // A tap presses and releases within its one frame, hence a click on frame 2. The two events of
  // frame 4 keep their order in the script.
  EXPECT_EQ(s.log, (std::vector<std::string>{"click @2", "down 100,400 @3", "drag 150,450 @4",
                                             "up 150,450 @4"}));
  EXPECT_TRUE(s.engine.Get<InputScript>()->Finished());
}

TEST(InputScript, KeysGoToTheKeyboardAtTheirTime) {
  ScriptedScreen s;
  s.Play("time 0.05 key Space down\ntime 0.1 key Space up\n", 0);
  // Held at the end of each frame, with the real time the frame ran at.
  for (int i = 0; i < 10; ++i) {
    s.engine.RunFrame(1.0 / 60.0);
    double t = s.engine.Clock().unscaledTime;
    bool held = Input::Of(s.engine).Held(Key::Space);
    // The expected state comes from the engine's own clock, not from frame numbers, because a sum
    // of 1/60 s steps may land just above or below 0.05.
    EXPECT_EQ(held, t >= 0.05 && t < 0.1) << "at " << t;
  }
  EXPECT_FALSE(Input::Of(s.engine).Held(Key::Space));
}

TEST(InputScript, AMissingElementIsReportedAndTheRestStillPlays) {
  ScriptedScreen s;
  s.button->SetActive(false);
  s.Play("frame 1 tap Root/btnClose\nframe 2 tap 375 50\n", 3);
  // With the button hidden its place belongs to the control area.
  EXPECT_EQ(s.log, (std::vector<std::string>{"down 375,50 @2", "up 375,50 @2"}));
}

struct BadScript {
  const char* text;
  const char* error;
};

class InputScriptErrors : public testing::TestWithParam<BadScript> {};

// One bad line voids the whole script, so the events must be empty even when earlier lines were
// good.
TEST_P(InputScriptErrors, NameTheLineAndWhatIsWrong) {
  ParsedScript p = ParseInputScript(GetParam().text, "s.txt");
  EXPECT_EQ(p.error, GetParam().error);
  EXPECT_TRUE(p.events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrors,
    testing::Values(
        BadScript{"at 3 tap Root", "s.txt:1: expected 'frame N' or 'time SECONDS', not 'at'"},
        BadScript{"\nframe x tap Root",
                  "s.txt:2: 'frame' needs a number of 0 or more and then an action"},
        BadScript{"frame 1.5 tap Root", "s.txt:1: a frame is a whole number, not '1.5'"},
        BadScript{"frame 4 tap Root\nframe 2 tap Root",
                  "s.txt:2: events must be in time order; 2 comes after 4"},
        BadScript{"frame 1 pinch Root",
                  "s.txt:1: unknown action 'pinch' (tap, down, drag, up or key)"},
        BadScript{"frame 1 tap 10 20 30",
                  "s.txt:1: 'tap' needs a screen point X Y or an element path"},
        BadScript{"time 1 key Hyper down", "s.txt:1: unknown key 'Hyper'"},
        BadScript{"time 1 key Space press", "s.txt:1: expected 'key NAME down' or 'key NAME up'"},
        BadScript{"frame inf tap Root",
                  "s.txt:1: 'frame' needs a number of 0 or more and then an action"},
        BadScript{"time nan tap Root",
                  "s.txt:1: 'time' needs a number of 0 or more and then an action"},
        BadScript{"frame 1 tap inf 5",
                  "s.txt:1: 'tap' needs a screen point X Y or an element path"},
        BadScript{"frame 1 down 200 4e300",
                  "s.txt:1: 'down' needs a screen point X Y or an element path"},
        BadScript{"frame 1e300 tap Root\nframe 3 tap Root",
                  "s.txt:2: events must be in time order; 3 comes after 1e300"}));
