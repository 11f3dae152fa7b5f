#pragma once
// Buttons and pointer event triggers: the two kinds of interface target.
#include <vector>

#include "platform/gui/event.h"
#include "platform/gui/pointer.h"
#include "platform/scene/component.h"

namespace engine {

class Button : public Component, public IPointerHandler {
 public:
  bool interactable = true;
  Event<> onClick;

  // Its own flag and every group above it.
  bool IsInteractable() const;
  bool Handles(EventTriggerType type) const override;
  void OnPointerEvent(EventTriggerType type, PointerEventData& data) override;
  bool IsPressed() const { return pressed_; }

 private:
  bool pressed_ = false;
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
