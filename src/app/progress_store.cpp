/*
 * Opens the progress store behind its folder's lock, stopping at the first step that fails with a
 * problem and a message, and maps such problems to exit codes.
 */
#include "app/progress_store.h"

#include "platform/store/data_dir.h"
#include "platform/store/progress_db.h"

ProgressStore OpenProgressStore(const std::string& dataDir, const std::string& role) {
  ProgressStore p;
  if (!engine::EnsureDataDir(dataDir)) {
    p.problem = engine::StoreProblem::Unusable;
    p.error = "Cannot create the data folder " + dataDir;
    return p;
  }
  // Another prefs command is done in a moment; a game is not worth waiting for.
  engine::DataDirLock::Result locked = engine::DataDirLock::Acquire(dataDir, role, "prefs", 2.0);
  // heldBy tells a folder in another process's hands from a lock that could not be taken for some
  // other reason.
  if (!locked.lock) {
    p.problem = locked.heldBy ? engine::StoreProblem::InUse : engine::StoreProblem::Unusable;
    p.error = "The data folder " + dataDir + " cannot be used: " + locked.error;
    return p;
  }
  engine::StoreOpenResult opened = engine::OpenProgressDb(dataDir);
  // The lock still belongs to the local result here, so a failed open does not pass it on to the
  // caller.
  if (!opened.store) {
    p.problem = opened.problem;
    p.error = opened.error;
    return p;
  }
  p.lock = std::move(locked.lock);
  p.store = std::move(opened.store);
  p.writesWait = opened.writesWait;
  return p;
}

int ExitCodeFor(engine::StoreProblem problem) {
  switch (problem) {
    case engine::StoreProblem::None:
      return 0;
    case engine::StoreProblem::InUse:
      return kExitStoreInUse;
    case engine::StoreProblem::Unusable:
    case engine::StoreProblem::Damaged:
      return kExitStoreUnusable;
  }
  return kExitStoreUnusable;
}
