#pragma once
// Pointer events as the event system hands them to interface targets.
#include "platform/math/vec.h"

namespace engine {

class SceneObject;

// Values as game content names them in templates.
enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  BeginDrag = 13,
  EndDrag = 14,
};

struct PointerEventData {
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 delta;          // since the previous event of this pointer
  Vec2 pressPosition;  // where the current press began
  int pointerId = 0;
  bool dragging = false;
  SceneObject* pointerPress = nullptr;  // the target that took the press
};

// Implemented by components that take pointer events (buttons, event triggers).
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual bool Handles(EventTriggerType type) const = 0;
  virtual void OnPointerEvent(EventTriggerType type, PointerEventData& data) = 0;
};

}  // namespace engine
