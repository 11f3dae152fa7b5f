#pragma once
// Routes pointer presses, drags and releases to interface targets.
//
// A press goes to the top-most raycast-target graphic under the pointer (canvas sort order,
// then drawing order: what is drawn later is on top); the target is the first object from that
// graphic upwards with a handler. A graphic with no handler above it swallows the press (an
// input blocker); a point where no graphic lies lets the press through to what is beneath, so a
// full-screen control area at the back gets every press no button takes. Drags and the release
// go to the object that took the press; a click is a release over the same target.
//
// World-space canvases are not hit by screen positions; the game casts the camera's ray into
// them with PressWorld/ReleaseWorld.
#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "platform/engine/system.h"
#include "platform/gui/pointer.h"
#include "platform/math/vec.h"
#include "platform/scene/handle.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;
class SceneObject;

struct UiHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  float distance = 0;  // along the ray, world-space hits only
};

class EventSystem : public System {
 public:
  explicit EventSystem(Scene& scene) : scene_(scene) {}

  // Screen-space canvases in drawing order (back to front).
  std::vector<Canvas*> ScreenCanvases() const;
  std::vector<Canvas*> WorldCanvases() const;

  // Every raycast target under the point, top-most first.
  std::vector<UiHit> RaycastAll(Vec2 screenPos) const;
  // Every target of a world-space canvas along the ray, nearest first.
  std::vector<UiHit> RaycastWorld(Vec3 origin, Vec3 direction) const;

  // Pointer input, handled at once (tests, headless automation, the window backend).
  void InjectPointerDown(Vec2 pos, int pointerId = 0);
  void InjectPointerMove(Vec2 pos, int pointerId = 0);
  void InjectPointerUp(Vec2 pos, int pointerId = 0);
  // Pointer input handled at the next input phase of the frame loop.
  enum class PointerAction { Down, Move, Up };
  void Post(PointerAction action, Vec2 pos, int pointerId = 0);
  void OnInput() override;
  int Order() const override { return -100; }

  // World-space presses: true when the ray's press landed on a target. The release clicks the
  // pressed target when the ray still hits it and returns that target, or null.
  bool PressWorld(Vec3 origin, Vec3 direction, int pointerId = 100);
  SceneObject* ReleaseWorld(Vec3 origin, Vec3 direction, int pointerId = 100);

  // The active object at a slash path whose first step is an object anywhere in the scene
  // ("Win_MainWindow/Root/btnUpgrade", "Root/btnClose"); of several, the top-most on screen.
  SceneObject* FindByPath(std::string_view path) const;
  // Screen point of an element's centre; on a world-space canvas, as the main camera shows it
  // (false when there is no main camera or the element is behind it).
  bool ScreenCenterOf(SceneObject& object, Vec2& out) const;
  // Presses and releases at the centre of the element at the path, through the normal routing.
  // True when the press was taken by that element or an object above it.
  bool ClickPath(std::string_view path);
  bool Click(SceneObject& object);

  // What took the pointer's current press, or null.
  SceneObject* PressedObject(int pointerId = 0) const;
  bool IsPointerOverUi(Vec2 screenPos) const { return !RaycastAll(screenPos).empty(); }

 private:
  struct PointerState {
    PointerEventData data;
    ObjectHandle press{};
    ObjectHandle drag{};
    bool down = false;
  };
  void Press(const std::vector<UiHit>& hits, Vec2 pos, int pointerId);
  SceneObject* Release(const std::vector<UiHit>& hits, Vec2 pos, int pointerId);
  void Move(Vec2 pos, int pointerId);

  struct Posted {
    PointerAction action;
    Vec2 pos;
    int pointerId;
  };
  Scene& scene_;
  std::map<int, PointerState> pointers_;
  std::deque<Posted> queue_;
};

// The first object from the graphic's object upwards (within its canvas) that handles the kind.
SceneObject* FindHandler(SceneObject* from, EventTriggerType type);
// Sends one event to every handler component of the object.
void SendPointerEvent(SceneObject* target, EventTriggerType type, PointerEventData& data);

}  // namespace engine
