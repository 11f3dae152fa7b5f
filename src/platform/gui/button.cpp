/*
 * Turns pointer events into a button's pressed look and clicks, and into calls to an event
 * trigger's handlers. A press saves the node's scale and the image's colour, and a release puts
 * them back; pressed_ pairs the two, so neither takes effect twice in a row.
 */
#include "platform/gui/button.h"

#include "platform/gui/canvas_group.h"
#include "platform/gui/graphic.h"
#include "platform/scene/scene_object.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::Interactable(Transform());
}

bool Button::Handles(EventTriggerType type) const {
  return type == EventTriggerType::PointerDown || type == EventTriggerType::PointerUp ||
         type == EventTriggerType::PointerClick;
}

void Button::Press() {
  // A second press must not save the sunken scale as the rest scale: 0.95 would become 0.9025 and
  // the button would never come fully back.
  if (pressed_ || !IsInteractable()) return;
  pressed_ = true;
  restScale_ = Transform().LocalScale();
  Transform().SetLocalScale(restScale_ * kPressedScale);
  if (auto* face = GetComponent<Image>()) {
    restColor_ = face->color;
    face->color = {restColor_.r * kPressedShade, restColor_.g * kPressedShade,
                   restColor_.b * kPressedShade, restColor_.a};
  }
}

void Button::Release() {
  // Interactability is not asked here, so a button switched off while held still comes back up.
  if (!pressed_) return;
  pressed_ = false;
  Transform().SetLocalScale(restScale_);
  if (auto* face = GetComponent<Image>()) face->color = restColor_;
}

void Button::OnPointerEvent(EventTriggerType type, PointerEventData&) {
  if (!IsActiveAndEnabled()) return;
  switch (type) {
    case EventTriggerType::PointerDown:
      Press();
      break;
    case EventTriggerType::PointerUp:
      Release();
      break;
    case EventTriggerType::PointerClick:
      // Asked again at the click, because the button or a group above it may have changed since
      // the press.
      if (IsInteractable()) {
        if (onAnyClick) onAnyClick();
        onClick.Invoke();
      }
      break;
    default:
      break;
  }
}

// The reference holds only until triggers grows, so use it before adding another entry.
EventTrigger::Entry& EventTrigger::GetOrAddEntry(EventTriggerType type) {
  for (Entry& e : triggers)
    if (e.eventID == type) return e;
  triggers.push_back(Entry{type, {}});
  return triggers.back();
}

int EventTrigger::RemoveListeners(EventTriggerType type, const void* owner) {
  int n = 0;
  for (Entry& e : triggers)
    if (e.eventID == type) n += e.callback.RemoveListeners(owner);
  return n;
}

void EventTrigger::OnPointerEvent(EventTriggerType type, PointerEventData& data) {
  if (!IsActiveAndEnabled()) return;
  // By index: a handler may add entries.
  for (size_t i = 0; i < triggers.size(); ++i)
    if (triggers[i].eventID == type) {
      // Invoked from a copy, since adding an entry can move the vector's storage while the event
      // runs. The size is read again on each pass, so a matching entry added by a handler is also
      // called.
      Event<PointerEventData&> callback = triggers[i].callback;
      callback.Invoke(data);
    }
}

}  // namespace engine
