/*
 * Turns a pointer position or a world ray into a list of hits, and the first hit into events on
 * scene objects. Press looks up the handlers for that hit and keeps them as handles in pointers_.
 * Move and Release work from that entry and resolve the handles again, since objects can be
 * destroyed between calls. Release erases the entry, so a Move or Release with no Press before it
 * on the same pointer id does nothing. Posted input waits in queue_ until OnInput replays it
 * through the same path.
 */
#include "platform/gui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/graphic.h"
#include "platform/gui/ui_path.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace engine {
namespace {

// The rectangle check comes before the group check and also serves the raycasts, which use
// GetRectTransform() without testing it for null once this returns true.
bool IsTarget(Graphic* g) {
  return g->raycastTarget && g->IsActiveAndEnabled() && g->GetRectTransform() &&
         CanvasGroup::BlocksRaycasts(g->Transform());
}

// Click uses its own id because Press overwrites the state kept under an id; sharing 0 or 100
// would wipe out a press still held there.
constexpr int kClickPointer = -1;

}  // namespace

// Disabled handlers are passed over and the walk goes on upwards. A root canvas's own components
// are tried before the walk stops there; a nested canvas does not stop it.
SceneObject* FindHandler(SceneObject* from, EventTriggerType type) {
  for (Node* n = from ? &from->Transform() : nullptr; n; n = n->Parent()) {
    SceneObject& o = n->Object();
    for (const auto& c : o.Components()) {
      if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && h->Handles(type)) return &o;
    }
    // Targets never reach past their own canvas.
    if (Canvas* canvas = o.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
  }
  return nullptr;
}

void SendPointerEvent(SceneObject* target, EventTriggerType type, PointerEventData& data) {
  if (!target || target->IsDestroyed()) return;
  // The receivers are gathered before the first call, so a component that a handler adds gets
  // nothing for this event.
  std::vector<IPointerHandler*> handlers;
  for (const auto& c : target->Components())
    if (!c->IsDestroyed() && c->IsActiveAndEnabled())
      if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && h->Handles(type))
        handlers.push_back(h);
  for (IPointerHandler* h : handlers) h->OnPointerEvent(type, data);
}

std::vector<Canvas*> EventSystem::ScreenCanvases() const {
  return Canvas::RootCanvases(scene_, false);
}

std::vector<Canvas*> EventSystem::WorldCanvases() const {
  return Canvas::RootCanvases(scene_, true);
}

// Both loops run backwards because canvases and graphics come in drawing order and the last one
// drawn is on top. The result is front to back without a sort.
std::vector<UiHit> EventSystem::RaycastAll(Vec2 screenPos) const {
  std::vector<UiHit> hits;
  std::vector<Canvas*> canvases = ScreenCanvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    RectTransform::SyncTree((*c)->Transform());
    std::vector<Graphic*> graphics = (*c)->GraphicsInOrder();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
      if (IsTarget(*g) && (*g)->GetRectTransform()->WorldRect(false).Contains(screenPos))
        hits.push_back({*g, *c, 0});
  }
  return hits;
}

std::vector<UiHit> EventSystem::RaycastWorld(Vec3 origin, Vec3 direction) const {
  std::vector<UiHit> hits;
  Vec3 dir = direction.Normalized();
  // A zero direction has no ray to follow, so it hits nothing.
  if (dir.SqrLength() == 0) return hits;
  std::vector<Canvas*> canvases = WorldCanvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    Node& plane = (*c)->Transform();
    RectTransform::SyncTree(plane);
    Vec3 normal = plane.Forward();
    float denom = Dot(dir, normal);
    // The ray runs along the plane, and the division below would blow up.
    if (std::fabs(denom) < 1e-6f) continue;
    // dir has unit length, so t is the distance in world units. From the origin along +z to a
    // plane at z = 5, it is 5 / 1 = 5; with the normal reversed it is -5 / -1 = 5, so a canvas is
    // hit from either side.
    float t = Dot(plane.Position() - origin, normal) / denom;
    if (t < 0) continue;
    Vec3 local = plane.InverseTransformPoint(origin + dir * t);
    std::vector<Graphic*> graphics = (*c)->GraphicsInOrder();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
      if (IsTarget(*g) &&
          (*g)->GetRectTransform()->RectIn(plane, false).Contains({local.x, local.y}))
        hits.push_back({*g, *c, t});
  }
  // Graphics of one canvas share the same t, so the sort must be stable to keep their
  // front-to-back order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const UiHit& a, const UiHit& b) { return a.distance < b.distance; });
  return hits;
}

void EventSystem::Press(const std::vector<UiHit>& hits, Vec2 pos, int pointerId) {
  PointerState& st = pointers_[pointerId];
  // A second press on a held id starts afresh; the earlier target gets no PointerUp.
  st = {};
  st.down = true;
  st.data.pointerId = pointerId;
  st.data.position = pos;
  st.data.pressPosition = pos;
  // The pointer still counts as down, but with no handles later moves and the release send no
  // events.
  if (hits.empty()) return;
  SceneObject* top = &hits.front().graphic->GameObject();
  SceneObject* press = FindHandler(top, EventTriggerType::PointerDown);
  // An object that handles only clicks must still be recorded as pressed, or Release would have
  // nothing to compare with.
  if (!press) press = FindHandler(top, EventTriggerType::PointerClick);
  SceneObject* drag = FindHandler(top, EventTriggerType::Drag);
  if (press) st.press = press->Handle();
  if (drag) st.drag = drag->Handle();
  st.data.pointerPress = press;
  // Sent after the handles are stored, so a handler calling PressedObject already sees this press.
  if (press) SendPointerEvent(press, EventTriggerType::PointerDown, st.data);
}

void EventSystem::Move(Vec2 pos, int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.down) return;
  PointerState& st = it->second;
  st.data.delta = pos - st.data.position;
  st.data.position = pos;
  // There is no drag threshold: from (10, 10), a move to (11, 10) gives delta (1, 0) and begins
  // the drag, while a repeat of the same position sends nothing.
  if (st.data.delta == Vec2{}) return;
  SceneObject* drag = scene_.Resolve(st.drag);
  if (!drag) return;
  st.data.pointerPress = scene_.Resolve(st.press);
  if (!st.data.dragging) {
    st.data.dragging = true;
    SendPointerEvent(drag, EventTriggerType::BeginDrag, st.data);
  }
  SendPointerEvent(drag, EventTriggerType::Drag, st.data);
}

SceneObject* EventSystem::Release(const std::vector<UiHit>& hits, Vec2 pos, int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.down) return nullptr;
  // The state is copied and erased before any event goes out, so a handler sees the pointer as
  // released and may press it again.
  PointerState st = it->second;
  pointers_.erase(it);
  st.data.delta = pos - st.data.position;
  st.data.position = pos;
  SceneObject* press = scene_.Resolve(st.press);
  st.data.pointerPress = press;
  SceneObject* clicked = nullptr;
  if (press) {
    SendPointerEvent(press, EventTriggerType::PointerUp, st.data);
    SceneObject* under = hits.empty() ? nullptr
                                      : FindHandler(&hits.front().graphic->GameObject(),
                                                    EventTriggerType::PointerClick);
    // Both ends are compared as handlers, not graphics: pressing a button's label and releasing on
    // its icon is still a click. The PointerUp handler may have destroyed the target, hence the
    // second check. A drag in between does not cancel the click.
    if (under == press && !press->IsDestroyed()) {
      SendPointerEvent(press, EventTriggerType::PointerClick, st.data);
      clicked = press;
    }
  }
  if (st.data.dragging)
    if (SceneObject* drag = scene_.Resolve(st.drag))
      SendPointerEvent(drag, EventTriggerType::EndDrag, st.data);
  return clicked;
}

void EventSystem::InjectPointerDown(Vec2 pos, int pointerId) {
  Press(RaycastAll(pos), pos, pointerId);
}

void EventSystem::InjectPointerMove(Vec2 pos, int pointerId) {
  Move(pos, pointerId);
}

void EventSystem::InjectPointerUp(Vec2 pos, int pointerId) {
  Release(RaycastAll(pos), pos, pointerId);
}

void EventSystem::Post(PointerAction action, Vec2 pos, int pointerId) {
  queue_.push_back({action, pos, pointerId});
}

void EventSystem::OnInput() {
  while (!queue_.empty()) {
    // Copied and removed before handling, so input posted by a handler joins the end of the queue
    // and is handled in this same loop. Each raycast runs at its turn and sees what earlier events
    // changed.
    Posted p = queue_.front();
    queue_.pop_front();
    switch (p.action) {
      case PointerAction::Down:
        InjectPointerDown(p.pos, p.pointerId);
        break;
      case PointerAction::Move:
        InjectPointerMove(p.pos, p.pointerId);
        break;
      case PointerAction::Up:
        InjectPointerUp(p.pos, p.pointerId);
        break;
    }
  }
}

bool EventSystem::PressWorld(Vec3 origin, Vec3 direction, int pointerId) {
  std::vector<UiHit> hits = RaycastWorld(origin, direction);
  Press(hits, {}, pointerId);
  // False also when the ray hit a graphic that has no handler above it.
  return scene_.Resolve(pointers_[pointerId].press) != nullptr;
}

SceneObject* EventSystem::ReleaseWorld(Vec3 origin, Vec3 direction, int pointerId) {
  return Release(RaycastWorld(origin, direction), {}, pointerId);
}

SceneObject* EventSystem::FindByPath(std::string_view path) const {
  // Two windows may both have "Root/btnClose"; a person taps the one in front.
  return TopMostOnScreen(FindAllByPath(scene_, path), ScreenCanvases());
}

bool EventSystem::ScreenCenterOf(SceneObject& object, Vec2& out) const {
  auto* r = object.GetComponent<RectTransform>();
  Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (!r || !canvas) return false;
  if (!canvas->IsWorldSpace()) {
    out = r->WorldRect().Center();
    return true;
  }
  // A world-space element is where the main camera shows its centre, if it is in front.
  Camera* camera = Camera::Main();
  if (!camera) return false;
  Node& plane = canvas->Transform();
  Vec2 c = r->RectIn(plane).Center();
  Vec3 screen = camera->WorldToScreenPoint(plane.TransformPoint({c.x, c.y, 0}));
  // Behind the camera the projected x and y do not give a place on screen.
  if (screen.z <= 0) return false;
  out = {screen.x, screen.y};
  return true;
}

bool EventSystem::Click(SceneObject& object) {
  Vec2 at;
  if (!object.ActiveInHierarchy() || !ScreenCenterOf(object, at)) return false;
  InjectPointerDown(at, kClickPointer);
  // Read before the release, which erases the entry.
  SceneObject* press = PressedObject(kClickPointer);
  // A press taken by an ancestor counts, as for a label inside a button. If something else covers
  // the centre, that object gets the events and the result is false.
  bool taken = press && (press == &object || object.Transform().IsChildOf(&press->Transform()));
  InjectPointerUp(at, kClickPointer);
  return taken;
}

bool EventSystem::ClickPath(std::string_view path) {
  SceneObject* o = FindByPath(path);
  if (!o) {
    Log::Warning("Click: no active interface object at '" + std::string(path) + "'");
    return false;
  }
  return Click(*o);
}

SceneObject* EventSystem::PressedObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : scene_.Resolve(it->second.press);
}

}  // namespace engine
