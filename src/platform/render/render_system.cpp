#include "platform/render/render_system.h"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/gui/canvas.h"
#include "platform/gui/draw_list.h"
#include "platform/gui/gui_service.h"
#include "platform/log/log.h"
#include "platform/render/effects.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/world_text.h"
#include "platform/scene/scene.h"
#include "platform/screen/screen.h"

namespace engine {

namespace {

// The root screen-space canvas a node lies under, if any: a trail there lives in screen pixels
// and is drawn with the interface, not in the world.
const Canvas* ScreenCanvasOver(const Node& node) {
  const Canvas* root = nullptr;
  for (const Node* n = &node; n; n = n->Parent())
    if (const Canvas* c = n->Object().GetComponent<Canvas>()) root = c;
  return root && !root->IsWorldSpace() ? root : nullptr;
}

// Trails on screen-space canvases (the tutorial finger's) as small squares along their points,
// drawn over the canvas's own graphics, as a hint's streak is.
void AddScreenTrails(Scene& scene, double time, UiDrawList& ui) {
  for (TrailRenderer* t : scene.FindObjectsOfType<TrailRenderer>()) {
    if (!t->Enabled()) continue;
    const Canvas* canvas = ScreenCanvasOver(t->Transform());
    if (!canvas) continue;
    auto dc = std::find_if(ui.canvases.begin(), ui.canvases.end(), [&](const UiDrawCanvas& c) {
      return !c.worldSpace && c.name == canvas->GameObject().Name();
    });
    if (dc == ui.canvases.end()) continue;
    // Widths are in the canvas's reference units, like every other size on it.
    const float scale = canvas->ScaleFactor();
    std::vector<UiDrawItem> dots;
    t->ForEachPoint(time, [&](Vec3 p, float width, Color c) {
      const float w = width * scale;
      if (w <= 0 || c.a <= 0) return;
      UiDrawItem item;
      item.quad.rect = {p.x - w * 0.5f, p.y - w * 0.5f, w, w};
      item.quad.color = c;
      dots.push_back(std::move(item));
    });
    dc->items.insert(dc->items.end(), dots.begin(), dots.end());
  }
}

}  // namespace

RenderSystem::RenderSystem(IRenderer& renderer, IWindow* window, Size fallbackSize)
    : renderer_(renderer), window_(window), fallback_(fallbackSize) {}

Size RenderSystem::ScreenSize() const {
  if (window_) {
    Size s = window_->ScreenSize();
    if (s.width > 0 && s.height > 0) return s;
  }
  return fallback_;
}

void RenderSystem::BuildList(Scene& scene, double time, RenderList& out) {
  out.Clear();
  out.time = static_cast<float>(time);
  Size size = ScreenSize();
  // Screen conversions of game code follow the picture the window shows.
  if (window_) Screen::SetSize(size.width, size.height);
  Camera* camera = Camera::Main();
  if (camera) {
    warnedNoCamera_ = false;
    out.camera = CameraParamsFor(*camera, size);
  } else {
    if (!warnedNoCamera_) Log::Warning("Render: no active camera; only the clear colour is drawn");
    warnedNoCamera_ = true;
    out.camera = CameraParams{};
    return;
  }
  out.light = Light::Main() ? Light::Main()->Params() : LightParams{};
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->Enabled()) continue;
    std::shared_ptr<const Mesh> mesh = r->GetMesh();
    if (!mesh) continue;
    DrawItem& item = out.Add(std::move(mesh), *r->SharedMaterial(), r->Transform().LocalToWorld());
    item.sortingOrder = r->sortingOrder;
    item.outlineWidth = r->outlineWidth;
    item.outlineColor = r->outlineColor;
    if (const Outlinable* o = OutlineOver(r->Transform()); o && o->width > 0) {
      item.outlineWidth = o->width;
      item.outlineColor = o->color;
    }
  }
  for (TrailRenderer* t : scene.FindObjectsOfType<TrailRenderer>()) {
    if (!t->Enabled() || ScreenCanvasOver(t->Transform())) continue;
    if (auto mesh = t->BuildMesh(out.camera.position, time)) out.Add(mesh, t->material, Mat4());
  }
  for (ParticleEmitter* p : scene.FindObjectsOfType<ParticleEmitter>()) {
    if (!p->Enabled()) continue;
    if (auto mesh = p->BuildMesh(out.camera)) out.Add(mesh, p->material, Mat4());
  }
  for (auto& [id, provider] : providers_) provider(out);
}

int RenderSystem::AddProvider(Provider provider) {
  providers_.emplace_back(nextProvider_, std::move(provider));
  return nextProvider_++;
}

void RenderSystem::RemoveProvider(int id) {
  std::erase_if(providers_, [id](const auto& p) { return p.first == id; });
}

void RenderSystem::Draw(Scene& scene, double time) {
  Clock::time_point t0 = Clock::now();
  BuildList(scene, time, list_);
  Clock::time_point t1 = Clock::now();
  overlay_.Clear();
  std::vector<UiWorldLabel> labels;
  if (Camera::Main())
    for (TextMesh* t : scene.FindObjectsOfType<TextMesh>()) {
      if (!t->Enabled() || t->text.empty()) continue;
      int a = static_cast<int>(t->anchor);
      labels.push_back(
          {t->text, t->size, t->color, a % 3, a / 3, t->Transform().LocalToWorld(), t->shadow});
    }
  // The interface of the engine that owns this scene; world-space canvases and labels join the
  // world list.
  if (Engine::HasCurrent() && &Engine::Current().GetScene() == &scene) {
    GuiService& gui = GuiService::Of(Engine::Current());
    UiDrawList ui;
    if (drawInterface) {
      ui = gui.BuildDrawList();
      AddScreenTrails(scene, time, ui);
    }
    if (showFrameStats) {
      if (!drawInterface) ui.screenSize = gui.ScreenSize();
      UiDrawCanvas panel = frameStats_.Canvas(ui.screenSize, gui.Fonts());
      if (!panel.items.empty()) ui.canvases.push_back(std::move(panel));
    }
    if (!ui.canvases.empty() || !labels.empty())
      ui_.Build(ui, gui.Fonts(), list_, overlay_, labels);
    else
      ui_.ClearStats();
  }
  Clock::time_point t2 = Clock::now();
  Size size = ScreenSize();
  renderer_.BeginFrame(size.width, size.height);
  renderer_.Submit(list_);
  if (!overlay_.items.empty()) renderer_.Submit(overlay_);
  renderer_.EndFrame();
  if (timing_) {
    timing_->sceneList = MillisecondsBetween(t0, t1);
    timing_->interfaceList = MillisecondsBetween(t1, t2);
    timing_->submit = MillisecondsBetween(t2, Clock::now());
  }
}

void RenderSystem::OnInput() {
  Clock::time_point now = Clock::now();
  times_.frame = started_ ? MillisecondsBetween(frameStart_, now) : 0;
  frameStart_ = now;
  started_ = true;
}

void RenderSystem::Present() {
  Clock::time_point swapStart = Clock::now();
  if (window_) window_->Swap();
  times_.swap = MillisecondsBetween(swapStart, Clock::now());
  framePending_ = false;
}

void RenderSystem::PresentPending() {
  if (framePending_ && (!window_ || window_->Drawable())) Present();
}

void RenderSystem::OnDraw() {
  if (!Engine::HasCurrent()) return;
  // A window closed or destroyed under the game is not drawn into again: a software driver
  // that lost its drawable can write past buffers sized for a window that no longer exists.
  if (window_ && !window_->Drawable()) return;
  Engine& e = Engine::Current();
  Clock::time_point drawStart = Clock::now();
  times_.update = started_ ? MillisecondsBetween(frameStart_, drawStart) : 0;
  // The frame before is shown now, after this frame's update ran beside its rasterising.
  if (framePending_) Present();
  timing_ = &times_;
  Draw(e.GetScene(), e.Clock().time);
  timing_ = nullptr;
  if (renderer_.PresentsLate())
    framePending_ = true;
  else
    Present();
  frameStats_.Record(times_);
}

bool RenderSystem::Screenshot(const std::string& path) {
  // Drawn afresh: after a swap the back buffer holds nothing one may rely on.
  if (Engine::HasCurrent()) Draw(Engine::Current().GetScene(), Engine::Current().Clock().time);
  RgbaImage image;
  if (!renderer_.ReadPixels(image)) {
    Log::Error("Screenshot: the " + renderer_.Name() + " renderer has no picture for \"" + path +
               "\"");
    return false;
  }
  return WritePng(image, path);
}

}  // namespace engine
