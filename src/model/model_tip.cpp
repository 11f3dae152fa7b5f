#include "model/model_tip.h"

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "ui/msg_tip_window.h"

void ShowModelTip(const std::string& text) {
  // The tip window writes the same line when it shows.
  if (!engine::Engine::HasCurrent()) {
    engine::Log::Info("Tip: " + text);
    return;
  }
  MsgTipWindow::Show(text);
}
