#pragma once
// The interface toolkit of one engine: the window size the canvases scale to, the font service
// and the event system. Made on first use and owned by the engine.
//
// The screen size is the engine's one Screen size, so a screen point means the same pixel to the
// canvases, the event system and the camera (origin bottom-left, y up).
#include <memory>

#include "platform/gui/draw_list.h"
#include "platform/gui/event_system.h"
#include "platform/gui/font_service.h"
#include "platform/math/vec.h"

namespace engine {

class Engine;

class GuiService {
 public:
  explicit GuiService(Engine& engine);
  ~GuiService();

  static GuiService& Of(Engine& engine);
  static GuiService& Current();

  Vec2 ScreenSize() const;
  // Sets the engine's Screen size (what a window does when it opens or resizes).
  void SetScreenSize(Vec2 size);
  // The engine's font service when one was provided, else the metrics-only stand-in.
  IFontService& Fonts();
  EventSystem& Events() { return *events_; }
  UiDrawList BuildDrawList();

 private:
  Engine& engine_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<IFontService> fallbackFonts_;
};

// Makes every toolkit component known to templates: RectTransform, Canvas, CanvasScaler,
// CanvasGroup, Image, RawImage, Text, Button, EventTrigger.
void RegisterGuiComponents();

}  // namespace engine
