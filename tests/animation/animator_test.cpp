/*
 * Plays JSON animator controllers on small objects and checks states, parameters and node poses
 * against values worked out by hand. The tests that play one write it to a scratch folder, let an
 * animator load it by name, and step the engine 0.1 s at a time. Triggers and bools set between
 * frames take effect when the next frame runs. Broken controllers are checked at the parser, by
 * the error it returns, and through the animator, by the log and its idle state. The last test
 * loads the controllers in the content folder instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/templates/object_template.h"

using namespace engine;

namespace {

// Long enough that clip times fall on tenths of a second, so a pose can be worked out from a count
// of frames.
constexpr double kFrame = 0.1;

// Points the resource root at a scratch folder of controllers for one test.
class Animators : public ::testing::Test {
 protected:
  // The old root is read before the body replaces it, so the destructor can put it back for later
  // tests.
  Animators() : oldRoot_(Resources::Root()) {
    dir_ = std::filesystem::path(TIDECATCH_BINARY_DIR) / "test_anim" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Files left by an earlier run are removed first, because the folder name depends on the test
    // alone and would be met again.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "anim");
    Resources::SetRoot(dir_.string());
    // Controllers are cached and several tests use the name anim/boat, so the cache is emptied on
    // both sides of a test to make the animator read the file just written.
    AnimatorControllerLibrary::ClearCache();
    RegisterAnimationComponents();
  }
  ~Animators() override {
    Resources::SetRoot(oldRoot_);
    AnimatorControllerLibrary::ClearCache();
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before anything loads it.
    std::ofstream(dir_ / "anim" / (name + ".json")) << text;
  }
  Animator* Make(const std::string& controller, SceneObject** out = nullptr) {
    SceneObject* o = engine_.GetScene().CreateObject("Boat_idle");
    // The child must exist before SetController, which looks up the nodes named in the tracks; a
    // path it cannot find gives a warning and no movement.
    engine_.GetScene().CreateObject("Model", &o->Transform());
    if (out) *out = o;
    auto* a = o->AddComponent<Animator>();
    a->SetController(controller);
    return a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(kFrame);
  }

  std::string oldRoot_;
  std::filesystem::path dir_;
  Engine engine_;
};

// Idle has no clip and leaves on the trigger or on the bool. Catch returns when its 0.5 s clip
// ends, and Swim returns once Fast is false. The swim clip lifts Model from 0 to 1 in 0.2 s and
// brings it back by 0.4 s.
const char* kBoat = R"({
  "parameters": [ { "name": "Catch", "type": "trigger" },
                  { "name": "Fast", "type": "bool", "default": false } ],
  "clips": [
    { "name": "catch", "length": 0.5,
      "tracks": [ { "path": "Model", "property": "scale", "shape": "punch", "amount": 0.5 } ] },
    { "name": "swim", "length": 0.4, "loop": true,
      "tracks": [ { "path": "Model", "property": "position",
                    "keys": [[0, [0, 0, 0]], [0.2, [0, 1, 0]], [0.4, [0, 0, 0]]] } ] }
  ],
  "initial": "Idle",
  "states": [
    { "name": "Idle", "transitions": [ { "to": "Catch", "trigger": "Catch" },
                                      { "to": "Swim", "bool": "Fast" } ] },
    { "name": "Catch", "clip": "catch", "transitions": [ { "to": "Idle", "atEnd": true } ] },
    { "name": "Swim", "clip": "swim",
      "transitions": [ { "to": "Idle", "bool": "Fast", "value": false } ] }
  ]
})";

}  // namespace

TEST_F(Animators, DuplicateNamesAreRefused) {
  const char* clips =
      R"({"clips": [{"name": "catch", "length": 0.5}, {"name": "catch", "length": 1}],
                          "states": [{"name": "A"}]})";
  // The parser refuses the whole controller and points at the second holder of the name, index 1,
  // since a lookup by name could not tell the two apart.
  auto r = AnimatorControllerLibrary::Parse(clips, "boat.json");
  EXPECT_EQ(r.value, nullptr);
  EXPECT_EQ(r.error, "boat.json: /clips/1/name: clip 'catch' is defined twice");
  r = AnimatorControllerLibrary::Parse(R"({"states": [{"name": "A"}, {"name": "A"}]})", "b.json");
  EXPECT_EQ(r.error, "b.json: /states/1/name: state 'A' is defined twice");
}

TEST_F(Animators, TriggerPlaysTheClipForItsLengthAndReturns) {
  Write("boat", kBoat);
  SceneObject* o;
  Animator* a = Make("anim/boat", &o);
  Node& model = *o->Transform().Find("Model");
  model.SetLocalScale({2, 2, 2});  // poses are relative to what the node had when bound...
  a->SetController("anim/boat");   // ...so bind again after laying it out
  ASSERT_TRUE(a->HasController());
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  Frames(2);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  a->SetTrigger("Catch");
  // Setting a trigger only marks it; the state changes when the next frame runs.
  EXPECT_TRUE(a->IsTriggerSet("Catch"));
  int framesInCatch = 0;
  float peak = 0;
  do {
    Frames(1);
    if (a->IsInState("Catch")) {
      ++framesInCatch;
      // The highest scale on any frame is kept. The middle of the punch, 0.25 s, falls between
      // frames, so the peak seen is 2 * (1 + 0.5 * 0.951) = 2.951 and not 3.
      peak = std::max(peak, model.LocalScale().x);
    }
  } while (a->IsInState("Catch") && framesInCatch < 50);
  EXPECT_EQ(framesInCatch, 4);  // 0.1 .. 0.4 inside; at 0.5 the clip is over
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  EXPECT_FALSE(a->IsTriggerSet("Catch"));  // consumed by the transition
  // A punch of 0.5 on a bound scale of 2, seen at 0.2 s and 0.3 s of its 0.5 s.
  EXPECT_NEAR(peak, 2 * (1 + 0.5f * std::sin(0.4f * kPi)), 1e-4);
  EXPECT_EQ(model.LocalScale(), Vec3(2, 2, 2));
}

TEST_F(Animators, BoolsSwitchStatesBothWaysAndLoopingClipsWrap) {
  Write("boat", kBoat);
  SceneObject* o;
  Animator* a = Make("anim/boat", &o);
  Node& model = *o->Transform().Find("Model");
  EXPECT_FALSE(a->GetBool("Fast"));
  a->SetBool("Fast", true);
  EXPECT_TRUE(a->GetBool("Fast"));
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Swim");
  // The frame that enters the state also advances its clip, so one frame puts it at 0.1 s, halfway
  // up the 0.2 s climb from 0 to 1.
  EXPECT_NEAR(model.LocalPosition().y, 0.5f, 1e-4);
  Frames(4);  // 0.5 s into a 0.4 s loop: 0.1 s into the second round
  EXPECT_NEAR(model.LocalPosition().y, 0.5f, 1e-4);
  // 0.2 s into the second round is the key at the top of the movement.
  Frames(1);
  EXPECT_NEAR(model.LocalPosition().y, 1.0f, 1e-4);
  a->SetBool("Fast", false);
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  EXPECT_EQ(model.LocalPosition(), Vec3(0, 0, 0));  // a state without a clip rests at the bind pose
}

TEST_F(Animators, RebindRestoresStateParametersAndPose) {
  Write("boat", kBoat);
  SceneObject* o;
  Animator* a = Make("anim/boat", &o);
  Node& model = *o->Transform().Find("Model");
  a->SetBool("Fast", true);
  Frames(2);
  // Makes sure the model has moved, or the check of the restored pose would prove nothing.
  ASSERT_NE(model.LocalPosition(), Vec3(0, 0, 0));
  // No frame runs before Rebind, so the trigger is still waiting. Rebind has to drop it, or the
  // frames below would enter Catch.
  a->SetTrigger("Catch");
  a->Rebind();
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  EXPECT_FALSE(a->GetBool("Fast"));
  EXPECT_FALSE(a->IsTriggerSet("Catch"));
  EXPECT_EQ(model.LocalPosition(), Vec3(0, 0, 0));
  Frames(3);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(Animators, DisablingFreezesAndEnablingStartsOver) {
  // The track has no path, so it moves the animator's own node. It sinks 4 units in 1 s at an even
  // rate, 0.4 a frame.
  Write("unlock", R"({
    "clips": [ { "name": "fobedUnlock", "length": 1,
                 "tracks": [ { "property": "position", "shape": "sink", "amount": [0, -4, 0] } ] } ],
    "states": [ { "name": "Unlock", "clip": "fobedUnlock" } ] })");
  SceneObject* o;
  Animator* a = Make("anim/unlock", &o);
  Node& n = o->Transform();
  a->SetEnabled(false);
  Frames(5);
  // The clip is bound but no time passes for it while the animator is disabled.
  EXPECT_EQ(n.LocalPosition(), Vec3(0, 0, 0));
  a->SetEnabled(true);
  Frames(5);
  EXPECT_NEAR(n.LocalPosition().y, -2, 1e-4);
  a->SetEnabled(false);
  Frames(3);
  // Disabling keeps the pose reached, -2 after 0.5 s, and does not go back to the bind pose.
  EXPECT_NEAR(n.LocalPosition().y, -2, 1e-4);
  a->SetEnabled(true);
  Frames(1);
  EXPECT_NEAR(n.LocalPosition().y, -0.4f, 1e-4);  // from the start again
  Frames(20);
  EXPECT_EQ(n.LocalPosition(), Vec3(0, -4, 0));  // holds the end of a clip that does not loop
}

TEST_F(Animators, UnscaledAnimatorsRunWhileTimeIsStopped) {
  Write("bob", R"({ "clips": [ { "name": "b", "length": 1, "loop": true,
      "tracks": [ { "property": "position", "keys": [[0, 0], [1, 1]] } ] } ],
      "states": [ { "name": "B", "clip": "b" } ] })");
  Animator* scaled = Make("anim/bob");
  Animator* unscaled = Make("anim/bob");
  unscaled->unscaledTime = true;
  // Stopping game time holds the first animator at 0, while the second still counts three frames
  // of 0.1 s.
  Time::SetTimeScale(0);
  Frames(3);
  EXPECT_NEAR(scaled->StateTime(), 0, 1e-6);
  EXPECT_NEAR(unscaled->StateTime(), 0.3f, 1e-5);
}

TEST_F(Animators, ClipTimeSumsClipsByName) {
  Write("boat", kBoat);
  Animator* a = Make("anim/boat");
  Animator* idle = Make("");
  struct Case {
    const char* name;
    float expected;
  };
  // An empty name adds up all clips, 0.5 + 0.4 = 0.9. Names are case-sensitive: Catch is a state
  // here, not a clip, so it gives 0, as an unknown name does.
  const Case cases[] = {{"catch", 0.5f}, {"swim", 0.4f}, {"", 0.9f}, {"Catch", 0}, {"none", 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(a->GetClipTime(c.name), c.expected, 1e-6) << c.name;
    // An animator without a controller answers 0 for these names too, the empty one included.
    EXPECT_EQ(idle->GetClipTime(c.name), 0) << c.name;
  }
  ASSERT_EQ(a->Clips().size(), 2u);
  EXPECT_EQ(a->Clips()[1].name, "swim");
}

TEST_F(Animators, BadControllersAreReportedAndLeaveTheAnimatorIdle) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each expected error starts with the JSON path of the offending value, so the reader of a log
  // can find the place in the file. A file that is not JSON has no such place and is reported at
  // the root.
  const Case cases[] = {
      {"{ not json", "/: not valid JSON"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "B", "atEnd": true}]}]})",
       "/states/0/transitions/0/to: unknown state 'B'"},
      {R"({"states": [{"name": "A"}], "initial": "Z"})", "/initial: unknown state 'Z'"},
      {R"({"states": [{"name": "A", "clip": "x"}]})", "/states/0/clip: unknown clip 'x'"},
      {R"({"parameters": [{"name": "P", "type": "trigger"}],
           "states": [{"name": "A", "transitions": [{"to": "A", "bool": "P"}]}]})",
       "/states/0/transitions/0/bool: 'P' is not a bool"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A", "trigger": "Q"}]}]})",
       "/states/0/transitions/0/trigger: unknown parameter 'Q'"},
      {R"({"clips": [{"name": "c", "length": 1, "tracks": [{"property": "scale",
           "keys": [[0.5, 1], [0.2, 2]]}]}], "states": [{"name": "A"}]})",
       "/clips/0/tracks/0/keys/1/0: keys must be in time order"},
      {R"({"clips": [{"name": "c", "length": 0}], "states": [{"name": "A"}]})",
       "/clips/0/length: a clip lasts more than 0 seconds"},
      {R"({"clips": [{"name": "c", "length": 1, "tracks": [{"property": "size", "shape": "bob",
           "amount": 1}]}], "states": [{"name": "A"}]})",
       "/clips/0/tracks/0/property: expected \"position\", \"rotation\" or \"scale\""},
      {R"({"clips": [{"name": "c", "length": 1, "tracks": [{"property": "scale",
           "shape": "wobble", "amount": 1}]}], "states": [{"name": "A"}]})",
       "/clips/0/tracks/0/shape: expected bob, spin, punch, sink or open"},
      {R"({"states": [{"name": "A", "colour": 3}]})", "/states/0/colour: unknown key"},
      {R"({"states": []})", "/states: expected a list of states"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Each case gets its own file name, so no case can be given the cached result of another.
    std::string name = "bad" + std::to_string(i++);
    Write(name, c.text);
    // A new capture per case starts with no lines, which the count further down relies on.
    LogCapture log;
    SceneObject* o;
    Animator* a = Make("anim/" + name, &o);
    std::string file = (dir_ / "anim" / (name + ".json")).string();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator on 'Boat_idle': " + file + ": " + c.error))
        << c.text << "\n"
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_FALSE(a->HasController());
    // These calls must do nothing on an idle animator. With a controller, unknown parameters give
    // warnings; here they would add lines and break the count below.
    a->SetTrigger("Catch");
    a->SetBool("Fast", true);
    a->Rebind();
    Frames(2);
    EXPECT_EQ(a->CurrentStateName(), "");
    EXPECT_EQ(a->GetClipTime(""), 0);
    // The animators of earlier cases are still in the scene and run in these frames as well, so
    // they may not repeat their errors either.
    EXPECT_EQ(log.Lines().size(), 1u);  // said once, not every frame
    EXPECT_EQ(o->Transform().LocalPosition(), Vec3(0, 0, 0));
  }
  LogCapture log;
  Make("anim/missing");
  // A file that does not exist is reported by the name asked for, as there is no JSON path to
  // point at.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no animator controller at 'anim/missing'"));
}

TEST_F(Animators, UnknownParametersAndMissingChildrenAreWarnings) {
  Write("two", R"({ "parameters": [{"name": "Go", "type": "trigger"}],
    "clips": [ { "name": "c", "length": 1, "loop": true, "tracks": [
      { "path": "Gone", "property": "position", "shape": "bob", "amount": 1 },
      { "path": "Model", "property": "rotation", "shape": "spin", "amount": [0, 360, 0] } ] } ],
    "states": [ { "name": "A", "clip": "c" } ] })");
  LogCapture log;
  SceneObject* o;
  Animator* a = Make("anim/two", &o);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "animates 'Gone', which is not there"));
  // Go exists but is a trigger, so SetBool treats it like an unknown name and warns.
  a->SetBool("Go", true);
  a->SetTrigger("Nope");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetBool: no bool parameter 'Go'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetTrigger: no trigger parameter 'Nope'"));
  Frames(5);
  // One missing node does not stop the other track: 0.5 s of a 1 s turn of 360 degrees is 180
  // degrees.
  EXPECT_LT(Angle(o->Transform().Find("Model")->LocalRotation(), Quat::Euler(0, 180, 0)), 0.05f);
}

TEST_F(Animators, TemplatesNameTheController) {
  Write("boat", kBoat);
  auto r = TemplateLibrary::Parse(R"({ "name": "Boat_idle",
      "components": [ { "type": "Animator", "controller": "anim/boat" } ],
      "children": [ { "name": "Model" } ] })",
                                  "boat_template.json");
  ASSERT_TRUE(r.value) << r.error;
  SceneObject* o = TemplateLibrary::Instantiate(*r.value, nullptr);
  auto* a = o->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  // No frame has run yet, so the controller must have been loaded while the template was
  // instantiated.
  EXPECT_TRUE(a->HasController());
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(a->GetClipTime("catch"), 0.5f);
}

TEST(AnimatorContent, ShippedControllersLoad) {
  std::string old = Resources::Root();
  Resources::SetRoot(std::string(TIDECATCH_SOURCE_DIR) + "/content");
  AnimatorControllerLibrary::ClearCache();
  int count = 0;
  // The folder is listed, not a fixed set of names, so a controller added later is loaded here
  // without a change to the test.
  for (auto& entry : std::filesystem::directory_iterator(Resources::Root() + "/anim")) {
    std::string name = "anim/" + entry.path().stem().string();
    auto r = AnimatorControllerLibrary::Load(name);
    EXPECT_TRUE(r.value) << r.error;
    ++count;
  }
  // Without a minimum, an empty folder would pass the loop with nothing checked.
  EXPECT_GE(count, 3);
  auto fence = AnimatorControllerLibrary::Load("anim/fobedUnlock");
  ASSERT_TRUE(fence.value);
  // Loading alone does not prove that a controller has the clip or parameter expected of it, so
  // one name is looked up in each of these four; an index of 0 or more means it was found.
  EXPECT_GE(fence.value->FindClip("fobedUnlock"), 0);
  auto pop = AnimatorControllerLibrary::Load("anim/windowPop");
  ASSERT_TRUE(pop.value);
  EXPECT_GE(pop.value->FindParameter("Close"), 0);
  auto boat = AnimatorControllerLibrary::Load("anim/boatCatch");
  ASSERT_TRUE(boat.value);
  EXPECT_GE(boat.value->FindParameter("Catch"), 0);
  auto fish = AnimatorControllerLibrary::Load("anim/fishSwim");
  ASSERT_TRUE(fish.value);
  EXPECT_GE(fish.value->FindParameter("Fast"), 0);
  Resources::SetRoot(old);
  AnimatorControllerLibrary::ClearCache();
}
