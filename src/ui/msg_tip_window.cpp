/*
 * Shows a short text, waits closeTime seconds, plays the closing animation and then closes the
 * window. curTime measures the wait, and a set coDelay means that closing has begun. Show also
 * counts and logs the tip, which a direct ShowTip call does not.
 */
#include "ui/msg_tip_window.h"

#include "core/co_delegator.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "ui/util.h"
#include "ui/window_mgr.h"

void MsgTipWindow::InitCtrl() {
  txtTitle = Util::GetChildControl<engine::Text>(&GameObject(), "imgBG/txtTitle");
  m_anim = Util::GetChildControl<engine::Animator>(&GameObject(), "imgBG");
  btnClose = Util::GetChildControl<engine::Button>(&GameObject(), "btnClose");
  BG = Util::GetChild(&GameObject(), "imgBG");
}

void MsgTipWindow::ShowTip(const std::string& titleStr, const std::vector<std::string>& objs) {
  Util::SetText(txtTitle, titleStr, objs);
  WindowMgr::Instance().OpenWindow<MsgTipWindow>();
}

namespace {
uint64_t shownCount = 0;
std::string lastText;
}  // namespace

uint64_t MsgTipWindow::ShownCount() {
  return shownCount;
}

const std::string& MsgTipWindow::LastText() {
  return lastText;
}

void MsgTipWindow::Show(const std::string& text) {
  ++shownCount;
  lastText = text;
  engine::Log::Info("Tip: " + text);
  // The count, the text and the log line are already recorded, even when there is no window
  // instance to show the tip.
  if (MsgTipWindow* tip = Instance()) tip->ShowTip(text);
}

void MsgTipWindow::OnPreOpen() {
  curTime = 0;
}

void MsgTipWindow::OnOpen() {
  if (m_anim) m_anim->Rebind();
  // A tip shown again while the last one is closing cancels that pending close, which would
  // otherwise cut the new tip short.
  if (coDelay) {
    CoDelegator::StopCoroutineEx(coDelay);
    coDelay = {};
  }
}

void MsgTipWindow::InitMsg() {
  if (btnClose) btnClose->onClick.AddListener([this] { OnCloseClick(); }, this);
}

void MsgTipWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.RemoveListeners(this);
}

void MsgTipWindow::OnCloseClick() {
  // Only moves the clock to its end; the next OnUpdate then closes the tip the usual way. A click
  // during closing changes nothing.
  if (!coDelay) curTime = closeTime;
}

void MsgTipWindow::OnUpdate() {
  if (!hasOpen || coDelay) return;
  curTime += engine::Time::DeltaTime();
  if (curTime >= closeTime) {
    curTime = 0;
    if (m_anim) m_anim->SetTrigger("Close");
    coDelay = CoDelegator::Coroutine(CloseRoutine());
  }
}

engine::Routine MsgTipWindow::CloseRoutine() {
  // Leaves half a second for the animation started by the Close trigger, so an untouched tip lasts
  // about 2 seconds with the default closeTime.
  co_await engine::WaitSeconds{0.5};
  WindowMgr::Instance().CloseWindow<MsgTipWindow>();
  if (MsgTipWindow* tip = Instance()) tip->coDelay = {};
}
