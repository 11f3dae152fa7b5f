#include "model/model_tip.h"

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "ui/msg_tip_window.h"

void ShowModelTip(const std::string& text) {
  engine::Log::Info("Tip: " + text);
  if (!engine::Engine::HasCurrent()) return;
  if (MsgTipWindow* tip = MsgTipWindow::Instance()) tip->ShowTip(text);
}
