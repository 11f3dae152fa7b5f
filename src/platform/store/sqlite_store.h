#pragma once
// The progress store on disk. Defined by the sqlite backend.
#include <memory>
#include <string>

#include "platform/store/progress_db.h"

namespace engine {

// Opens the database at path, creating it on first use. A damaged or unreadable file is logged
// and moved aside under a ".damaged-<time>" name, and a fresh store takes its place. The result
// is an error only when no usable store could be made (for example the folder is not writable).
StoreOpenResult OpenSqliteStore(const std::string& path);

}  // namespace engine
