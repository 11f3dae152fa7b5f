#include "ui/msg_tip_window.h"

#include "platform/log/log.h"

// Until the window framework shows the one-line tip on screen, the tip goes to the log.
void MsgTipWindow::ShowTip(const std::string& text) {
  engine::Log::Info("Tip: " + text);
}
