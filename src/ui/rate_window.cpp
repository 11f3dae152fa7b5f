/*
 * Finds the two buttons of the prompt and ties their clicks to handlers; InitCtrl has to run
 * before InitMsg, which skips a button that is still null.
 */
#include "ui/rate_window.h"

#include "model/rate_mgr.h"
#include "ui/util.h"
#include "ui/window_mgr.h"

void RateWindow::InitCtrl() {
  btnYes = Util::GetChildControl<engine::Button>(&GameObject(), "Root/btnYes");
  btnNo = Util::GetChildControl<engine::Button>(&GameObject(), "Root/btnNo");
}

void RateWindow::InitMsg() {
  if (btnYes) btnYes->onClick.AddListener([this] { OnYesClick(); }, this);
  if (btnNo) btnNo->onClick.AddListener([this] { OnNoClick(); }, this);
}

void RateWindow::ClearMsg() {
  // The listeners were added with this as their owner, so the same owner takes them off.
  if (btnYes) btnYes->onClick.RemoveListeners(this);
  if (btnNo) btnNo->onClick.RemoveListeners(this);
}

void RateWindow::OnYesClick() {
  RateMgr::Instance().ShowRate();
  WindowMgr::Instance().CloseWindow<RateWindow>();
}

void RateWindow::OnNoClick() {
  WindowMgr::Instance().CloseWindow<RateWindow>();
}
