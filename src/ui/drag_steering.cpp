/*
 * Turns pointer events on a full-screen transparent area into steering messages. Install builds
 * the canvas and area, Awake hooks the pointer events and the lock message, and OnDestroy unhooks
 * them. Down stores the press point, Drag sends the clamped offset from it, and Up ends the
 * gesture. pressed_ ties them together: drags and releases send nothing unless a press was
 * accepted while unlocked.
 */
#include "ui/drag_steering.h"

#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/scene/scene.h"
#include "ui/util.h"

using engine::EventTriggerType;
using engine::PointerEventData;
using engine::Vec2;

engine::SceneObject* DragSteering::Install(engine::Scene& scene) {
  engine::SceneObject* root = scene.CreateObject("DragSteering");
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  root->AddComponent<engine::CanvasScaler>();
  engine::SceneObject* area = scene.CreateObject("Area", &root->Transform());
  auto* rect = area->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  // Invisible but a target: presses that nothing in front takes land here.
  area->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
  // Added before DragSteering so that Awake finds it; Awake adds one itself when it is missing.
  area->AddComponent<engine::EventTrigger>();
  area->AddComponent<DragSteering>();
  return root;
}

void DragSteering::Awake() {
  auto* trigger = GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = GameObject().AddComponent<engine::EventTrigger>();
  Util::AddListener(
      trigger, EventTriggerType::PointerDown, [this](PointerEventData& d) { Down(d); }, this);
  Util::AddListener(
      trigger, EventTriggerType::Drag, [this](PointerEventData& d) { Drag(d); }, this);
  Util::AddListener(
      trigger, EventTriggerType::PointerUp, [this](PointerEventData& d) { Up(d); }, this);
  Send::RegisterMsg(SendType::LockCtrl, BroadcastCallBack::Of(this, &DragSteering::LockCtrl));
}

void DragSteering::OnDestroy() {
  if (auto* trigger = GetComponent<engine::EventTrigger>())
    for (auto type :
         {EventTriggerType::PointerDown, EventTriggerType::Drag, EventTriggerType::PointerUp})
      Util::RemoveListener(trigger, type, this);
  Send::UnregisterMsg(SendType::LockCtrl, BroadcastCallBack::Of(this, &DragSteering::LockCtrl));
}

float DragSteering::Scale() const {
  // Install puts the canvas on the parent object, so the walk goes up to the nearest one.
  for (const engine::Node* n = &Transform(); n; n = n->Parent())
    if (auto* c = n->Object().GetComponent<engine::Canvas>()) return c->ScaleFactor();
  return 1;
}

// At scale 2 the reach is 240 pixels, so a 120-pixel drag gives length 0.5, and a 480-pixel one is
// cut from 2 to 1 with its direction kept. A scale of zero or below counts as 1.
Vec2 DragSteering::Deflection(Vec2 offsetPixels, float scale) {
  float reach = kReach * (scale > 0 ? scale : 1);
  Vec2 v = offsetPixels * (1 / reach);
  float length = v.Length();
  return length > 1 ? v * (1 / length) : v;
}

void DragSteering::Down(PointerEventData& data) {
  if (locked_) return;
  pressed_ = true;
  firstPos_ = data.position;
  Send::SendMsg(SendType::CtrlDown, {Vec2{}});
}

void DragSteering::Drag(PointerEventData& data) {
  if (!pressed_) return;
  Send::SendMsg(SendType::CtrlDrag, {Deflection(data.position - firstPos_, Scale())});
}

void DragSteering::Up(PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  Send::SendMsg(SendType::CtrlUp, {Vec2{}});
}

void DragSteering::LockCtrl(const SendArgs& args) {
  // A message without arguments unlocks.
  locked_ = !args.empty() && args[0].AsBool();
  // A lock mid-drag stops the boat, as lifting the finger would.
  if (locked_ && pressed_) {
    // Cleared so the later release sends no second CtrlUp; after unlocking, steering needs a new
    // press.
    pressed_ = false;
    Send::SendMsg(SendType::CtrlUp, {Vec2{}});
  }
}
