/*
 * Reads a stored level and clamps it for play without writing it back: with a range of 1 to 10, a
 * saved 14 plays as 10.
 */
#include "model/saved_level.h"

#include <algorithm>

#include "core/local_save.h"
#include "platform/log/log.h"

int32_t ReadSavedLevel(const std::string& key, int32_t defaultLv, int32_t minLv, int32_t maxLv) {
  const int32_t saved = LocalSave::GetInt(key, defaultLv);
  // std::clamp requires minLv to be no greater than maxLv.
  const int32_t used = std::clamp(saved, minLv, maxLv);
  if (used != saved) {
    engine::Log::Warning("Saved level \"" + key + "\" is " + std::to_string(saved) + ", outside " +
                         std::to_string(minLv) + " to " + std::to_string(maxLv) +
                         "; playing with " + std::to_string(used) + " and keeping the saved value");
  }
  return used;
}
