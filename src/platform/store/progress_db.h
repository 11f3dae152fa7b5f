#pragma once
// The store that keeps a data folder's progress from one run to the next. Defined by the store
// backend the build links: the SQLite database in the folder on the desktop, the browser's
// IndexedDB in the web build.
#include <memory>
#include <string>

#include "platform/store/store.h"

namespace engine {

enum class StoreProblem {
  None,
  // Cannot be opened, read, written or locked (permissions, a dangling link, a read-only
  // place, too few descriptors, busy): the file is left exactly as it is.
  Unusable,
  // Not a database of ours or failing its integrity check, and not moved aside (a look-only
  // open never moves anything; or the rename itself failed).
  Damaged,
  // Another process holds the data folder (see DataDirLock).
  InUse,
};

struct StoreOpenResult {
  std::unique_ptr<IStore> store;  // null when the store could not be opened
  std::string error;              // why, naming the file, when store is null
  StoreProblem problem = StoreProblem::None;
  // A write waits for the disk before it returns, so a game plays on a queue in front of the
  // store (QueuedStore). The browser's store hands its writes on without waiting.
  bool writesWait = true;
};

enum class StoreAccess {
  ReadWrite,  // created on first use; a damaged file is moved aside
  ReadOnly,   // for looking: nothing is created, moved or written
};

// Opens the progress store of the data folder, which exists (with ReadWrite, creating it on
// first use).
StoreOpenResult OpenProgressDb(const std::string& dataDir,
                               StoreAccess access = StoreAccess::ReadWrite);

}  // namespace engine
