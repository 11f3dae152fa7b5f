/*
 * Injects presses, moves and releases into the event system and checks which element reacts,
 * through a log that the handlers write. A press goes to the top-most raycast target under the
 * point, and that target then owns the pointer: drags and the release are sent to it, and a click
 * follows only if the release is over it as well. Screen canvases are tested by pixel, while
 * world-space canvases are reached through rays from a camera. Most tests build a new screen,
 * because the engine and its event system hold state such as the pressed object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_test_util.h"
#include "platform/camera/camera.h"
#include "platform/log/log.h"

using namespace engine;
using namespace guitest;

namespace {

// A screen like the main one: a full-screen control area at the back, a button, a panel.
struct MainScreen {
  // Members are built in this order and destroyed in reverse. The screen size must be set before
  // the canvases are laid out, and the engine must exist before its event system is looked up.
  ReferenceScreen reference;
  Engine engine;
  EventSystem& events = GuiService::Current().Events();
  SceneObject* canvas = MakeCanvas(engine.GetScene(), "Canvas", 0);
  SceneObject* ctrl = MakeRect(canvas, "etCtrl", Stretch());
  // Anchor and pivot are both at the bottom centre, so on a 750 wide screen the 200 wide button
  // runs from 375 - 100 to 375 + 100, and its offset of 50 lifts it to y 50..150.
  SceneObject* button =
      MakeRect(canvas, "btnUpgrade", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 100}, {0, 50}});
  std::vector<std::string> log;

  MainScreen() {
    auto* trigger = ctrl->AddComponent<EventTrigger>();
    for (auto [type, name] :
         {std::pair{EventTriggerType::PointerDown, "down"},
          std::pair{EventTriggerType::Drag, "drag"}, std::pair{EventTriggerType::PointerUp, "up"},
          std::pair{EventTriggerType::PointerClick, "click"}}) {
      // A structured binding cannot be captured by a lambda before C++20, so the name goes through
      // an ordinary variable. It is captured by value because the listener outlives the loop.
      std::string n = name;
      trigger->GetOrAddEntry(type).callback.AddListener([this, n](PointerEventData& d) {
        log.push_back("ctrl " + n + " " + std::to_string(static_cast<int>(d.position.x)) + "," +
                      std::to_string(static_cast<int>(d.position.y)));
      });
    }
    button->AddComponent<Button>()->onClick.AddListener([this] { log.push_back("button click"); });
  }
  // Button covers x 275..475, y 50..150.
  static constexpr Vec2 kOnButton{375, 100};
  // The button's own x but far above its top, so only the control area is under it.
  static constexpr Vec2 kOffButton{375, 700};
};

// A world-space sign standing at z = 10 facing a camera at the origin, 0.01 world units per
// unit, with a 100 x 100 button on it; returns the button.
SceneObject* MakeWorldSignButton(Engine& e) {
  // At 0.01 the 400 x 200 sign measures 4 x 2 world units around (0, 2, 10), so it spans x -2..2
  // and y 1..3. The button sits in its lower-left corner and measures 1 x 1.
  SceneObject* sign = e.GetScene().CreateObject("IslandSign");
  auto* canvas = sign->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->GetRectTransform().sizeDelta = {400, 200};
  sign->Transform().SetPosition({0, 2, 10});
  sign->Transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  SceneObject* btn = MakeRect(sign, "btnEnter", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}});
  btn->AddComponent<Button>();
  return btn;
}

}  // namespace

TEST(GuiEvents, PressesGoToTheTopMostTargetAndFallThroughToTheControlArea) {
  MainScreen s;
  s.events.InjectPointerDown(MainScreen::kOnButton);
  s.events.InjectPointerUp(MainScreen::kOnButton);
  // The control area also lies under this point but logs nothing: a press is given to one target,
  // not to each layer.
  EXPECT_EQ(s.log, (std::vector<std::string>{"button click"}));

  s.log.clear();
  s.events.InjectPointerDown(MainScreen::kOffButton);
  s.events.InjectPointerMove({400, 720});
  s.events.InjectPointerMove({400, 720});  // no movement, no drag
  s.events.InjectPointerUp({400, 720});
  // Dragging does not cancel the click here, because the release is still over the pressed control
  // area. The repeated move adds no entry.
  EXPECT_EQ(s.log, (std::vector<std::string>{"ctrl down 375,700", "ctrl drag 400,720",
                                             "ctrl up 400,720", "ctrl click 400,720"}));
}

TEST(GuiEvents, DragAndReleaseGoToThePressedTarget) {
  MainScreen s;
  PointerEventData lastDrag;
  s.ctrl->GetComponent<EventTrigger>()
      ->GetOrAddEntry(EventTriggerType::Drag)
      .callback.AddListener([&](PointerEventData& d) { lastDrag = d; });
  // Pressed on the control area, dragged over the button and released there.
  s.events.InjectPointerDown({100, 400}, 3);
  s.events.InjectPointerMove({300, 120}, 3);
  s.events.InjectPointerUp(MainScreen::kOnButton, 3);
  // The control area gets its "up" though the pointer is now over the button, but no click, and
  // the button sees nothing.
  EXPECT_EQ(s.log, (std::vector<std::string>{"ctrl down 100,400", "ctrl drag 300,120",
                                             "ctrl up 375,100"}));
  EXPECT_EQ(lastDrag.pressPosition, Vec2(100, 400));
  // The movement since the pointer's last position: 300 - 100 and 120 - 400.
  EXPECT_EQ(lastDrag.delta, Vec2(200, -280));
  EXPECT_EQ(lastDrag.pointerId, 3);
  EXPECT_TRUE(lastDrag.dragging);

  // Pressed on the button and released off it: the button sees no click.
  s.log.clear();
  s.events.InjectPointerDown(MainScreen::kOnButton);
  EXPECT_EQ(s.events.PressedObject(), s.button);
  s.events.InjectPointerUp(MainScreen::kOffButton);
  EXPECT_TRUE(s.log.empty());
  EXPECT_EQ(s.events.PressedObject(), nullptr);
}

// The expected log tells three outcomes apart. Control-area entries mean the button was passed
// over, "button click" means the press arrived, and an empty log means that something took the
// press and did nothing with it. That last case is how locks and disabled buttons keep presses
// from leaking to the control area behind them.
TEST(GuiEvents, WhatIsNotHitAndWhatSwallows) {
  struct Case {
    const char* what;
    void (*change)(MainScreen&);
    Vec2 at;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"an inactive button is not hit",
       [](MainScreen& s) { s.button->SetActive(false); },
       MainScreen::kOnButton,
       {"ctrl down 375,100", "ctrl up 375,100", "ctrl click 375,100"}},
      {"a disabled image is not hit",
       [](MainScreen& s) { s.button->GetComponent<Image>()->SetEnabled(false); },
       MainScreen::kOnButton,
       {"ctrl down 375,100", "ctrl up 375,100", "ctrl click 375,100"}},
      {"a graphic that is no raycast target is not hit",
       [](MainScreen& s) { s.button->GetComponent<Image>()->raycastTarget = false; },
       MainScreen::kOnButton,
       {"ctrl down 375,100", "ctrl up 375,100", "ctrl click 375,100"}},
      {"a group that does not block lets presses through",
       [](MainScreen& s) { s.button->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       MainScreen::kOnButton,
       {"ctrl down 375,100", "ctrl up 375,100", "ctrl click 375,100"}},
      {"an invisible group still blocks",
       [](MainScreen& s) { s.button->AddComponent<CanvasGroup>()->alpha = 0; },
       MainScreen::kOnButton,
       {"button click"}},
      {"a button that is not interactable takes the press and does nothing",
       [](MainScreen& s) { s.button->GetComponent<Button>()->interactable = false; },
       MainScreen::kOnButton,
       {}},
      {"a group that is not interactable",
       [](MainScreen& s) { s.canvas->AddComponent<CanvasGroup>()->interactable = false; },
       MainScreen::kOnButton,
       {}},
      {"a full-screen blocker image with no handler swallows every press",
       [](MainScreen& s) { MakeRect(s.canvas, "imgLockCtrl", Stretch()); },
       MainScreen::kOffButton,
       {}},
      {"a higher canvas with nothing at the point lets the press through",
       [](MainScreen& s) {
         SceneObject* modal = MakeCanvas(s.engine.GetScene(), "Modal", 10);
         // Hung from the top centre, it covers y 1034..1334 and leaves the button's point at y 100
         // free. The canvas itself has no graphic to hit.
         MakeRect(modal, "Dialog", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {300, 300}, {}});
       },
       MainScreen::kOnButton,
       {"button click"}},
      {"a higher canvas covering the point takes the press",
       [](MainScreen& s) {
         SceneObject* modal = MakeCanvas(s.engine.GetScene(), "Modal", 10);
         // Covers the whole screen and has a button with no listener, so the press ends here
         // silently.
         MakeRect<Image>(modal, "Dialog", Stretch())->AddComponent<Button>();
       },
       MainScreen::kOnButton,
       {}},
      {"a lower sort order draws beneath even when made later",
       [](MainScreen& s) {
         SceneObject* back = MakeCanvas(s.engine.GetScene(), "Back", -5);
         // Made last, yet beneath: the order of -5 outranks the order of creation.
         MakeRect(back, "Sea", Stretch());
       },
       MainScreen::kOnButton,
       {"button click"}},
  };
  for (const Case& c : cases) {
    // A new screen for each case, since the change is not undone.
    MainScreen s;
    c.change(s);
    s.events.InjectPointerDown(c.at);
    s.events.InjectPointerUp(c.at);
    EXPECT_EQ(s.log, c.expected) << c.what;
  }
}

TEST(GuiEvents, LaterSiblingsAreOnTopAndChildImagesReachTheirButton) {
  MainScreen s;
  // A second button over the first; a label image inside it.
  SceneObject* over =
      MakeRect(s.canvas, "btnOver", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {100, 100}, {0, 50}});
  over->AddComponent<Button>()->onClick.AddListener([&] { s.log.push_back("over click"); });
  // Centred exactly on the pressed point and without a handler of its own, so the press must climb
  // from the icon to the button that is its parent.
  MakeRect(over, "icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {}});
  s.events.InjectPointerDown(MainScreen::kOnButton);
  s.events.InjectPointerUp(MainScreen::kOnButton);
  EXPECT_EQ(s.log, (std::vector<std::string>{"over click"}));

  // Moving the first button last among its siblings brings it to the top.
  s.log.clear();
  s.button->Transform().SetAsLastSibling();
  EXPECT_TRUE(s.events.ClickPath("Canvas/btnUpgrade"));
  EXPECT_EQ(s.log, (std::vector<std::string>{"button click"}));

  // Clicking by path goes through the routing: a covered element does not get the click.
  s.log.clear();
  // The press is still made at the icon's place and the button covering it reacts, as the log
  // shows. False means only that the named element did not get the click, not that nothing
  // happened.
  EXPECT_FALSE(s.events.ClickPath("Canvas/btnOver/icon"));
  EXPECT_EQ(s.log, (std::vector<std::string>{"button click"}));
  LogCapture capture;
  EXPECT_FALSE(s.events.ClickPath("Canvas/nothing"));
  EXPECT_TRUE(capture.Contains("Canvas/nothing"));
}

TEST(GuiEvents, PostedEventsRunInTheInputPhase) {
  MainScreen s;
  s.events.Post(EventSystem::PointerAction::Down, MainScreen::kOnButton);
  s.events.Post(EventSystem::PointerAction::Up, MainScreen::kOnButton);
  // Posting only queues; both halves of the click then run, in order, within the one frame.
  EXPECT_TRUE(s.log.empty());
  s.engine.RunFrame(1.0 / 60);
  EXPECT_EQ(s.log, (std::vector<std::string>{"button click"}));
}

// After the pressed object is gone, the release must neither reach it nor be handed to the control
// area beneath, which was never pressed.
TEST(GuiEvents, DestroyedPressTargetIsForgotten) {
  MainScreen s;
  s.events.InjectPointerDown(MainScreen::kOnButton);
  s.engine.GetScene().Destroy(s.button);
  s.events.InjectPointerUp(MainScreen::kOnButton);
  EXPECT_TRUE(s.log.empty());
}

TEST(GuiEvents, WorldSpaceButtonsAreHitByARay) {
  ReferenceScreen reference;
  Engine e;
  EventSystem& events = GuiService::Current().Events();
  SceneObject* btn = MakeWorldSignButton(e);
  int clicks = 0;
  btn->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  // The button spans world x -2..-1, y 1..2 on the plane z = 10.
  const Vec3 eye{0, 0, 0};
  auto toward = [&](Vec3 p) { return p - eye; };
  ASSERT_EQ(events.RaycastWorld(eye, toward({-1.5f, 1.5f, 10})).size(), 1u);
  // The direction is not normalised, yet the distance comes back in world units: the square root
  // of 1.5² + 1.5² + 10², about 10.22.
  EXPECT_NEAR(events.RaycastWorld(eye, toward({-1.5f, 1.5f, 10}))[0].distance,
              Vec3(-1.5f, 1.5f, 10).Length(), 1e-3);
  // This point is on the sign but off the button; the sign has no graphic, so there is nothing to
  // hit.
  EXPECT_TRUE(events.RaycastWorld(eye, toward({1.5f, 1.5f, 10})).empty());
  EXPECT_TRUE(events.RaycastWorld(eye, Vec3{0, 0, -1}).empty());  // behind the camera

  EXPECT_TRUE(events.PressWorld(eye, toward({-1.5f, 1.5f, 10})));
  // The release need not be at the pressed point, only on the same button.
  EXPECT_EQ(events.ReleaseWorld(eye, toward({-1.2f, 1.2f, 10})), btn);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events.PressWorld(eye, toward({-1.5f, 1.5f, 10})));
  EXPECT_EQ(events.ReleaseWorld(eye, toward({3, 3, 10})), nullptr);
  EXPECT_EQ(clicks, 1);
  // MainScreen presses never reach a world-space canvas.
  EXPECT_TRUE(events.RaycastAll({375, 667}).empty());
}

TEST(GuiEvents, AWorldSpaceElementIsFoundOnScreenWhereTheMainCameraShowsIt) {
  ReferenceScreen reference;
  Engine e;
  EventSystem& events = GuiService::Current().Events();
  SceneObject* btn = MakeWorldSignButton(e);

  Vec2 at;
  // A world-space element gets its screen point from the camera tagged as main, so without one the
  // call reports failure.
  EXPECT_FALSE(events.ScreenCenterOf(*btn, at));  // no camera yet
  SceneObject* camObject = e.GetScene().CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  auto* camera = camObject->AddComponent<Camera>();
  camObject->Transform().LookAt({0, 2, 10});
  ASSERT_TRUE(events.ScreenCenterOf(*btn, at));
  // The camera's ray through that point lands on the button.
  Ray ray = camera->ScreenPointToRay(at);
  // The round trip from element to pixel to ray checks both conversions against each other,
  // without fixing a pixel that would depend on the camera's field of view.
  EXPECT_TRUE(events.PressWorld(ray.origin, ray.direction));
  EXPECT_EQ(events.ReleaseWorld(ray.origin, ray.direction), btn);
  EXPECT_LT(at.x, 375);  // the button is on the sign's left half
  // Turned away, the element is behind the camera and has no screen point.
  camObject->Transform().LookAt({0, 0, -10});
  EXPECT_FALSE(events.ScreenCenterOf(*btn, at));
}
