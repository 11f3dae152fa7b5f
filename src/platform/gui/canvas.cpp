/*
 * Finds the canvases to draw, fits screen-space ones to the window and flattens each tree into a
 * list of graphics. Awake and OnDestroy keep a shared list of live canvases, which RootCanvases
 * filters by scene, kind and state and then sorts. ApplyScreen places and scales a canvas with the
 * factor ScaleFactor takes from the scaler, and GraphicsInOrder walks the nodes below a canvas.
 */
#include "platform/gui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/graphic.h"
#include "platform/gui/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/screen/screen.h"

namespace engine {

namespace {
// Every awake canvas, in the order they woke: the interface passes run each frame and must not
// scan the whole scene for them.
std::vector<Canvas*>& LiveCanvases() {
  // One list serves all scenes, which is why RootCanvases compares each canvas's scene.
  static std::vector<Canvas*> list;
  return list;
}

Vec2 CurrentScreen() {
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}
}  // namespace

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) GameObject().AddComponent<RectTransform>();
  LiveCanvases().push_back(this);
}

void Canvas::OnDestroy() {
  auto& list = LiveCanvases();
  // The list holds plain pointers, so a canvas must leave it before its memory goes.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool Canvas::IsRootCanvas() const {
  // Only the presence of a canvas above counts, not whether it is enabled: switching a parent
  // canvas off does not turn this one into a root.
  for (Node* p = Transform().Parent(); p; p = p->Parent())
    if (p->Object().GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::ScaleFactor() const {
  if (IsWorldSpace()) return 1;
  Vec2 screen = CurrentScreen();
  if (const CanvasScaler* s = GetComponent<CanvasScaler>(); s && s->Enabled())
    return s->ComputeScale(screen);
  return 1;
}

RectTransform& Canvas::GetRectTransform() {
  RectTransform* r = GetComponent<RectTransform>();
  if (!r) r = GameObject().AddComponent<RectTransform>();
  return *r;
}

Vec2 Canvas::ApplyScreen() {
  Vec2 screen = CurrentScreen();
  float s = ScaleFactor();
  // A scaler with a constant scale can hold zero or less, and the size below is divided by this.
  if (s <= 0) s = 1;
  Node& n = Transform();
  Vec3 center{screen.x * 0.5f, screen.y * 0.5f, 0};
  // Each setter runs only when its value differs, so a settled canvas leaves its node untouched. A
  // 1500x2668 window with a 750x1334 reference gives s = 2, a centre of (750, 1334) and a returned
  // size of 750x1334.
  if (!ApproxEqual(n.Position(), center)) n.SetPosition(center);
  if (n.Rotation() != Quat::Identity()) n.SetRotation(Quat::Identity());
  if (n.LocalScale() != Vec3(s, s, s)) n.SetLocalScale({s, s, s});
  return {screen.x / s, screen.y / s};
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene, bool worldSpace) {
  std::vector<Canvas*> out;
  for (Canvas* c : LiveCanvases())
    if (&c->GameObject().GetScene() == &scene && !c->IsDestroyed() && c->Enabled() &&
        c->GameObject().ActiveInHierarchy() && c->IsWorldSpace() == worldSpace && c->IsRootCanvas())
      out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<Graphic*> Canvas::GraphicsInOrder() const {
  std::vector<Graphic*> out;
  // A depth-first walk with its own stack. Children are pushed last to first, so the first is
  // popped first: with children A and B, all of A's subtree comes before B and is drawn beneath
  // it.
  std::vector<const Node*> stack{&Transform()};
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    // Skipping an inactive node also skips everything below it, as its children are never pushed.
    if (!n->Object().ActiveInHierarchy()) continue;
    for (Graphic* g : n->Object().GetComponents<Graphic>())
      if (g->Enabled()) out.push_back(g);
    for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

float CanvasScaler::ComputeScale(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // The floor applies only here; neither the constant pixel size nor the static overload knows of
  // it.
  return std::max(minScale,
                  ComputeScale(screen, referenceResolution, screenMatchMode, matchWidthOrHeight));
}

float CanvasScaler::ComputeScale(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
  // Sizes of zero or less would divide by zero or reach the logarithm below, so they give a
  // neutral scale.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float sx = screen.x / reference.x, sy = screen.y / reference.y;
  // A 1334x750 window with a 750x1334 reference has sx about 1.78 and sy about 0.56: Expand takes
  // 0.56, Shrink 1.78.
  switch (mode) {
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blend in log space so that halfway between two scales is their geometric mean.
      float t = std::clamp(match, 0.0f, 1.0f);
      // Scales of 1 and 4 at t = 0.5 give 2, where a plain average would give 2.5.
      return std::pow(2.0f, std::log2(sx) * (1 - t) + std::log2(sy) * t);
    }
  }
}

}  // namespace engine
