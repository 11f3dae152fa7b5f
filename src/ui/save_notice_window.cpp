/*
 * Shows or hides the notice that progress is not being saved, and logs both events.
 */
#include "ui/save_notice_window.h"

#include "platform/log/log.h"
#include "ui/util.h"
#include "ui/window_mgr.h"

void SaveNoticeWindow::InitCtrl() {
  txtNotice = Util::GetChildControl<engine::Text>(&GameObject(), "imgBG/txtNotice");
}

std::string SaveNoticeWindow::TextFor(const std::string& reason) {
  return "Progress is not being saved: " + reason;
}

void SaveNoticeWindow::Show(const std::string& reason) {
  const std::string text = TextFor(reason);
  // Logged before the window is looked up, so the warning is recorded even when there is no window
  // to show it.
  engine::Log::Warning("Notice: " + text);
  SaveNoticeWindow* w = Instance();
  if (!w) return;
  if (w->txtNotice) w->txtNotice->text = text;
  WindowMgr::Instance().OpenWindow<SaveNoticeWindow>();
}

void SaveNoticeWindow::Hide() {
  engine::Log::Info("Notice: progress is being saved again");
  // The window may not exist or may never have been opened; only an open one is closed.
  if (SaveNoticeWindow* w = Instance(); w && w->hasOpen)
    WindowMgr::Instance().CloseWindow<SaveNoticeWindow>();
}
