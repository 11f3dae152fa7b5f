#pragma once
// The store the game plays on: the progress database in the data folder, or, when that cannot
// be used, a store in memory (logged as an error: nothing will be kept after this run).
#include <memory>
#include <string>

#include "platform/store/store.h"

std::unique_ptr<engine::IStore> OpenProgressStore(const std::string& dataDir);
