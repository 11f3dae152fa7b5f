#include "app/progress_store.h"

#include "platform/log/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/memory_store.h"
#include "platform/store/progress_db.h"

std::unique_ptr<engine::IStore> OpenProgressStore(const std::string& dataDir) {
  if (engine::EnsureDataDir(dataDir)) {
    auto opened = engine::OpenProgressDb(dataDir);
    if (opened.store) return std::move(opened.store);
    engine::Log::Error(opened.error);
  }
  engine::Log::Error("Playing without saving: progress of this run is kept in memory only");
  return std::make_unique<engine::MemoryStore>();
}
