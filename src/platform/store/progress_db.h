#pragma once
// The store that keeps a data folder's progress from one run to the next. Defined by the store
// backend the build links: the SQLite database in the folder on the desktop, the browser's
// IndexedDB in the web build.
#include <memory>
#include <string>

#include "platform/store/store.h"

namespace engine {

struct StoreOpenResult {
  std::unique_ptr<IStore> store;  // null when the store could not be opened
  std::string error;              // why, when store is null
};

// Opens (creating on first use) the progress store of the data folder, which exists.
StoreOpenResult OpenProgressDb(const std::string& dataDir);

}  // namespace engine
