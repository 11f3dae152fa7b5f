#pragma once
// The progress store on disk. Defined by the sqlite backend.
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
};

enum class StoreAccess {
  ReadWrite,  // created on first use; a damaged file is moved aside
  ReadOnly,   // for looking: nothing is created, moved or written
};

// Opens the database at path. With ReadWrite, a file that is not a database or fails its
// integrity check is logged and moved aside under a ".damaged-<time>" name, and a fresh store
// takes its place; anything else that stops the store from being used is an error and touches
// nothing. A ReadOnly store of an empty or table-less file lists nothing.
StoreOpenResult OpenSqliteStore(const std::string& path,
                                StoreAccess access = StoreAccess::ReadWrite);

}  // namespace engine
