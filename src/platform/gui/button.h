#pragma once
// Buttons and pointer event triggers: the two kinds of interface target.
#include <functional>
#include <vector>

#include "platform/gui/event.h"
#include "platform/gui/pointer.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {

// While a finger holds it, a button sinks a little and its face darkens, and it comes back up
// when the finger lifts or slides off.
class Button : public Component, public IPointerHandler {
 public:
  bool interactable = true;
  Event<> onClick;
  // Runs for a click on any button before its own handlers: the game's tap sound.
  static inline std::function<void()> onAnyClick;
  static constexpr float kPressedScale = 0.95f;
  static constexpr float kPressedShade = 0.82f;

  // Its own flag and every group above it.
  bool IsInteractable() const;
  bool Handles(EventTriggerType type) const override;
  void OnPointerEvent(EventTriggerType type, PointerEventData& data) override;
  bool IsPressed() const { return pressed_; }
  void OnDisable() override { Release(); }

 private:
  void Press();
  void Release();
  bool pressed_ = false;
  Vec3 restScale_;
  Color restColor_;
};

class EventTrigger : public Component, public IPointerHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<PointerEventData&> callback;
  };
  std::vector<Entry> triggers;

  // The first entry of that kind, made and appended when there is none.
  Entry& GetOrAddEntry(EventTriggerType type);
  // Takes an owner's handlers off every entry of that kind.
  int RemoveListeners(EventTriggerType type, const void* owner);

  // Like any trigger, it takes every kind of event, so a press on it never reaches what lies
  // beneath.
  bool Handles(EventTriggerType) const override { return true; }
  void OnPointerEvent(EventTriggerType type, PointerEventData& data) override;
};

}  // namespace engine
