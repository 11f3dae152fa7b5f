#include "ui/back_key.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/gui/gui_service.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "ui/msg_tip_window.h"
#include "ui/window_mgr.h"

namespace {

// The local ad network's panel and its button; pressed as a finger would press it.
constexpr const char* kAdvertClose = "Advertisement/BG/btnClose";

}  // namespace

BackKey::BackKey(engine::Engine& engine) : engine_(engine) {
  engine_.AddSystem(this);
}

BackKey::~BackKey() {
  engine_.RemoveSystem(this);
}

void BackKey::OnInput() {
  if (!engine::Input::Of(engine_).WentDown(engine::Key::Escape)) return;
  engine::EventSystem& events = engine::GuiService::Of(engine_).Events();
  if (engine::SceneObject* close = events.FindByPath(kAdvertClose);
      close && close->ActiveInHierarchy()) {
    events.ClickPath(kAdvertClose);
    return;
  }
  WindowMgr& windows = WindowMgr::Instance();
  // The tip's canvas lies over every window: it goes first, the way its own tap closes it; one
  // already on its way out is passed by.
  if (windows.IsOpen("MsgTipWindow")) {
    MsgTipWindow* tip = MsgTipWindow::Instance();
    if (tip && !tip->coDelay) {
      tip->OnCloseClick();
      return;
    }
  }
  for (auto it = windows.openList.rbegin(); it != windows.openList.rend(); ++it) {
    if (*it == "MainWindow" || *it == "MsgTipWindow") continue;
    const std::string top = *it;  // closing changes the list
    windows.CloseWindow(top);
    return;
  }
}
