#pragma once
// Builds small interface trees for the toolkit tests.
#include <string>

#include "platform/engine/engine.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_group.h"
#include "platform/gui/graphic.h"
#include "platform/gui/gui_service.h"
#include "platform/screen/screen.h"

namespace guitest {

using namespace engine;

// The toolkit tests lay out on a screen of the reference size, where one unit is one pixel; the
// next test gets the default screen back.
struct ReferenceScreen {
  ReferenceScreen() { engine::Screen::SetSize(750, 1334); }
  ~ReferenceScreen() { engine::Screen::ResetSize(); }
  ReferenceScreen(const ReferenceScreen&) = delete;
  ReferenceScreen& operator=(const ReferenceScreen&) = delete;
};

inline SceneObject* MakeCanvas(Scene& scene, const std::string& name, int order = 0,
                               Node* parent = nullptr) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* c = o->AddComponent<Canvas>();
  c->sortingOrder = order;
  o->AddComponent<CanvasScaler>();
  return o;
}

struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size{100, 100}, pos{};
};

template <class G = Image>
inline SceneObject* MakeRect(SceneObject* parent, const std::string& name, RectLayout s = {}) {
  SceneObject* o = parent->GetScene().CreateObject(name, &parent->Transform());
  auto* r = o->AddComponent<RectTransform>();
  r->anchorMin = s.anchorMin;
  r->anchorMax = s.anchorMax;
  r->pivot = s.pivot;
  r->sizeDelta = s.size;
  r->SetAnchoredPosition(s.pos);
  if constexpr (!std::is_same_v<G, void>) o->AddComponent<G>();
  return o;
}

inline RectLayout Stretch() {
  return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}};
}

inline bool Near(Rect a, Rect b, float eps = 0.01f) {
  return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.w - b.w) < eps &&
         std::abs(a.h - b.h) < eps;
}

}  // namespace guitest
