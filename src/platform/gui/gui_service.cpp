/*
 * Binds the event system, fonts and screen size of an engine into one service, which Of creates on
 * the first request and hands to the engine to own. BuildDrawList combines the engine's scene with
 * the current fonts and screen size.
 */
#include "platform/gui/gui_service.h"

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/screen/screen.h"

namespace engine {

GuiService::GuiService(Engine& engine)
    : engine_(engine), events_(std::make_unique<EventSystem>(engine.GetScene())) {
  engine_.AddSystem(events_.get());
}

GuiService::~GuiService() {
  // Must come before the members are destroyed: events_ owns the system, and the engine was given
  // only a raw pointer to it.
  engine_.RemoveSystem(events_.get());
}

GuiService& GuiService::Of(Engine& engine) {
  if (GuiService* g = engine.Get<GuiService>()) return *g;
  engine.Provide<GuiService>(std::make_unique<GuiService>(engine));
  return *engine.Get<GuiService>();
}

GuiService& GuiService::Current() {
  return Of(Engine::Current());
}

Vec2 GuiService::ScreenSize() const {
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void GuiService::SetScreenSize(Vec2 size) {
  if (size.x < 1 || size.y < 1) {
    Log::Error("Interface: ignoring a screen size of " + std::to_string(size.x) + " x " +
               std::to_string(size.y));
    return;
  }
  // Adding 0.5 before the cast rounds to the nearest pixel: 1079.6 becomes 1080, not 1079.
  Screen::SetSize(static_cast<int>(size.x + 0.5f), static_cast<int>(size.y + 0.5f));
}

IFontService& GuiService::Fonts() {
  if (IFontService* f = engine_.Get<IFontService>()) return *f;
  if (!fallbackFonts_) fallbackFonts_ = CreateFixedAdvanceFontService();
  return *fallbackFonts_;
}

UiDrawList GuiService::BuildDrawList() {
  return BuildUiDrawList(engine_.GetScene(), Fonts(), ScreenSize());
}

}  // namespace engine
