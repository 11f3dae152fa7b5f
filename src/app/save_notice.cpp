/*
 * After each frame, compares the current reason for not saving with the one on screen, and touches
 * the notice window only when the two differ.
 */
#include "app/save_notice.h"

#include "core/local_save.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "ui/save_notice_window.h"

SaveNotice& SaveNotice::Install(engine::Engine& engine, std::string permanentReason) {
  engine.Provide<SaveNotice>(std::make_unique<SaveNotice>(std::move(permanentReason)));
  SaveNotice* n = engine.Get<SaveNotice>();
  engine.AddSystem(n);
  return *n;
}

void SaveNotice::OnAfterFrame() {
  // The game builds its windows in the first frame; the notice goes over them.
  if (++frames_ < 2) return;
  std::string reason = permanent_;
  // A permanent reason wins, and the store's health is then not asked.
  if (reason.empty())
    if (engine::IStore* store = LocalSave::Store()) reason = store->Health().problem;
  if (reason == shown_) return;
  if (reason.empty()) {
    SaveNoticeWindow::Hide();
  } else {
    SaveNoticeWindow::Show(reason);
  }
  shown_ = reason;
}
