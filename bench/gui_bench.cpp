// Cost of the interface's per-frame work on a main-screen-sized tree: layout with the draw list,
// and routing one press.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/graphic.h"
#include "platform/gui/gui_service.h"

namespace {

using namespace engine;

// About what the main screen holds: a few panels, each with an icon, a bar and two labels.
void BuildScreen(Scene& scene, int panels) {
  SceneObject* canvas = scene.CreateObject("normalCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  SceneObject* root = scene.CreateObject("Root", &canvas->Transform());
  auto* rr = root->AddComponent<RectTransform>();
  // Anchors at opposite corners with no extra size make the root cover its whole parent.
  rr->anchorMin = {0, 0};
  rr->anchorMax = {1, 1};
  rr->sizeDelta = {0, 0};
  root->AddComponent<Image>();
  root->AddComponent<EventTrigger>();
  for (int i = 0; i < panels; ++i) {
    SceneObject* p = scene.CreateObject("Panel" + std::to_string(i), &root->Transform());
    auto* r = p->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->sizeDelta = {300, 80};
    // Panels run downwards 90 units apart and are 80 tall, which leaves a gap of 10: panel 0 sits
    // at -50, panel 1 at -140.
    r->SetAnchoredPosition({0, -50.0f - 90.0f * static_cast<float>(i)});
    p->AddComponent<Image>();
    p->AddComponent<Button>();
    for (int k = 0; k < 4; ++k) {
      SceneObject* c = scene.CreateObject("c" + std::to_string(k), &p->Transform());
      c->AddComponent<RectTransform>()->sizeDelta = {60, 30};
      // Two images, then two labels. With 8 panels the screen has 1 + 8 + 16 = 25 images and 16
      // texts.
      if (k < 2) {
        c->AddComponent<Image>();
      } else {
        auto* t = c->AddComponent<Text>();
        t->text = "Gold <color=#FFC83D>1.2K</color>";
        // Labels are no raycast targets, so a press over one is left to the graphics behind it.
        t->raycastTarget = false;
      }
    }
  }
}

void BM_UiDrawList(benchmark::State& state) {
  Engine e;
  e.Provide<IFontService>(CreateFreeTypeFontService());
  BuildScreen(e.GetScene(), static_cast<int>(state.range(0)));
  GuiService& gui = GuiService::Current();
  for (auto _ : state) {
    UiDrawList list = gui.BuildDrawList();
    benchmark::DoNotOptimize(list.canvases.data());
  }
}
// The argument is the panel count. With the canvas, the root and four children per panel, 8 panels
// make 42 objects and 32 make 162.
BENCHMARK(BM_UiDrawList)->Arg(8)->Arg(32);

void BM_UiPressRouting(benchmark::State& state) {
  Engine e;
  BuildScreen(e.GetScene(), static_cast<int>(state.range(0)));
  EventSystem& events = GuiService::Current().Events();
  for (auto _ : state) {
    // Down and up land on the same point, so each iteration is one whole press and leaves no
    // pointer held for the next.
    events.InjectPointerDown({375, 300});
    events.InjectPointerUp({375, 300});
  }
}
BENCHMARK(BM_UiPressRouting)->Arg(8)->Arg(32);

}  // namespace
