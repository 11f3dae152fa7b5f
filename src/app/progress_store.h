#pragma once
// The saved progress a game plays on: the store in the data folder, with the folder's lock held
// for as long as the game runs.
#include <memory>
#include <string>

#include "platform/store/data_dir_lock.h"
#include "platform/store/progress_db.h"
#include "platform/store/store.h"

struct ProgressStore {
  std::unique_ptr<engine::DataDirLock> lock;
  std::unique_ptr<engine::IStore> store;  // null when problem says why
  engine::StoreProblem problem = engine::StoreProblem::None;
  std::string error;       // names the file or folder and the reason; empty when store is set
  bool writesWait = true;  // as the store's StoreOpenResult says
};

// Locks the folder as role ("game", "prefs") and opens its store for writing. Nothing is
// changed on disk when the folder is another process's or the store cannot be used.
ProgressStore OpenProgressStore(const std::string& dataDir, const std::string& role = "game");

// Exit codes every command shares for a store that cannot be used.
inline constexpr int kExitStoreUnusable = 3;  // cannot be opened, read, written; or damaged
inline constexpr int kExitStoreInUse = 4;     // another process holds the data folder
inline constexpr int kExitNotSaved = 5;       // writes failed during the run

int ExitCodeFor(engine::StoreProblem problem);
