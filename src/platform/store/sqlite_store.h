#pragma once
// The progress store on disk. Defined by the sqlite backend.
#include <memory>
#include <string>

#include "platform/store/progress_db.h"

namespace engine {

// Opens the database at path. With ReadWrite, a file that is not a database or fails its
// integrity check is logged and moved aside under a ".damaged-<time>" name, and a fresh store
// takes its place; anything else that stops the store from being used is an error and touches
// nothing. A ReadOnly store of an empty or table-less file lists nothing.
StoreOpenResult OpenSqliteStore(const std::string& path,
                                StoreAccess access = StoreAccess::ReadWrite);

}  // namespace engine
