/*
 * Opens the SQLite progress store at the path derived from the given data folder.
 */
#include "platform/store/data_dir.h"
#include "platform/store/progress_db.h"
#include "platform/store/sqlite_store.h"

namespace engine {

StoreOpenResult OpenProgressDb(const std::string& dataDir, StoreAccess access) {
  return OpenSqliteStore(ProgressDbPath(dataDir), access);
}

}  // namespace engine
