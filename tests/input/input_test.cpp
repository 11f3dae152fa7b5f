#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_test_util.h"
#include "platform/camera/camera.h"
#include "platform/engine/application.h"
#include "platform/input/input.h"
#include "platform/input/window_input.h"
#include "platform/render/window.h"

using namespace engine;
using namespace guitest;

namespace {

// What game code sees of the A key in each frame's update.
class KeyWatcher : public Component {
 public:
  std::vector<std::string> seen;
  void Update() override {
    seen.push_back(std::string(Input::GetKeyDown(Key::A) ? "down" : "") +
                   (Input::GetKey(Key::A) ? "held" : "") + (Input::GetKeyUp(Key::A) ? "up" : ""));
  }
};

}  // namespace

TEST(Keyboard, EdgesLastOneFrameAndHoldingLastsUntilRelease) {
  Engine e;
  auto* w = e.GetScene().CreateObject("Watcher")->AddComponent<KeyWatcher>();
  Input& input = Input::Of(e);
  e.RunFrame(1.0 / 60);
  input.SetKey(Key::A, true);  // between frames: counts for the next one
  e.RunFrame(1.0 / 60);
  input.SetKey(Key::A, true);  // a repeat is no new edge
  e.RunFrame(1.0 / 60);
  input.SetKey(Key::A, false);
  e.RunFrame(1.0 / 60);
  e.RunFrame(1.0 / 60);
  // Down and up before one frame: seen as both edges, not held.
  input.SetKey(Key::A, true);
  input.SetKey(Key::A, false);
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"", "downheld", "held", "up", "", "downup"}));
  EXPECT_FALSE(Input::GetKey(Key::B));
}

TEST(Keyboard, KeysByName) {
  struct Case {
    const char* name;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {"A", Key::A},     {"a", Key::A},    {"Space", Key::Space},   {"SPACE", Key::Space},
      {"F11", Key::F11}, {"7", Key::Num7}, {"Escape", Key::Escape}, {"Unknown", {}},
      {"", {}},          {"AA", {}}};
  for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
  EXPECT_STREQ(KeyName(Key::Left), "Left");
}

TEST(WindowInputs, WindowPositionsBecomeScreenPointsThatTheCameraShares) {
  ReferenceScreen restoresTheScreen;  // the window sets its own size
  ScriptedWindow window({540, 960});
  Engine e;
  WindowInput feed(e, window);
  EXPECT_EQ(Screen::Height(), 960);
  // A full-screen trigger records the positions the interface gets.
  SceneObject* canvas = MakeCanvas(e.GetScene(), "Canvas");
  auto* trigger = MakeRect(canvas, "etCtrl", Stretch())->AddComponent<EventTrigger>();
  std::vector<Vec2> downs;
  trigger->GetOrAddEntry(EventTriggerType::PointerDown)
      .callback.AddListener([&](PointerEventData& d) { downs.push_back(d.position); });
  // A camera looking along +z sees a point above its axis in the upper half of the screen.
  SceneObject* cam = e.GetScene().CreateObject("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  Vec3 above = camera->WorldToScreenPoint({0, 3, 10});
  ASSERT_GT(above.y, 480);
  // The window reports that pixel from its top edge.
  window.PushPointer(InputEventType::PointerDown, {above.x, 960 - above.y});
  window.PushPointer(InputEventType::PointerUp, {above.x, 960 - above.y});
  e.RunFrame(1.0 / 60);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_NEAR(downs[0].x, above.x, 1e-3);
  EXPECT_NEAR(downs[0].y, above.y, 1e-3);
  // And the camera's ray through the interface's point passes the world point.
  Ray ray = camera->ScreenPointToRay(downs[0]);
  Vec3 p{0, 3, 10};
  Vec3 v = p - ray.origin;
  EXPECT_LT((v - ray.direction * Dot(v, ray.direction)).Length(), 1e-3f);
}

TEST(WindowInputs, KeysSizesQuitAndASingleTouch) {
  ReferenceScreen restoresTheScreen;  // the window sets its own size
  ScriptedWindow window({540, 960});
  Engine e;
  WindowInput feed(e, window);
  auto* w = e.GetScene().CreateObject("Watcher")->AddComponent<KeyWatcher>();
  SceneObject* canvas = MakeCanvas(e.GetScene(), "Canvas");
  auto* trigger = MakeRect(canvas, "etCtrl", Stretch())->AddComponent<EventTrigger>();
  std::vector<int> downs;
  trigger->GetOrAddEntry(EventTriggerType::PointerDown)
      .callback.AddListener([&](PointerEventData& d) { downs.push_back(d.pointerId); });

  window.PushKey(InputEventType::KeyDown, Key::A);
  e.RunFrame(1.0 / 60);
  InputEvent repeat;
  repeat.type = InputEventType::KeyDown;
  repeat.key = Key::A;
  repeat.repeat = true;
  window.Push(repeat);
  e.RunFrame(1.0 / 60);
  window.PushKey(InputEventType::KeyUp, Key::A);
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"downheld", "held", "up"}));

  window.Resize({1280, 720});
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
  EXPECT_EQ(GuiService::Current().ScreenSize(), Vec2(1280, 720));

  bool multi = Application::multiTouchEnabled;
  Application::multiTouchEnabled = false;
  window.PushPointer(InputEventType::PointerDown, {100, 100}, 1);
  window.PushPointer(InputEventType::PointerDown, {200, 200}, 2);  // ignored while 1 is down
  window.PushPointer(InputEventType::PointerUp, {100, 100}, 1);
  window.PushPointer(InputEventType::PointerDown, {200, 200}, 2);
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(downs, (std::vector<int>{1, 2}));
  Application::multiTouchEnabled = true;
  window.PushPointer(InputEventType::PointerDown, {300, 300}, 3);
  e.RunFrame(1.0 / 60);
  EXPECT_EQ(downs, (std::vector<int>{1, 2, 3}));
  Application::multiTouchEnabled = multi;

  InputEvent quit;
  quit.type = InputEventType::Quit;
  window.Push(quit);
  e.RunFrame(1.0 / 60);
  EXPECT_TRUE(e.QuitRequested());
}
