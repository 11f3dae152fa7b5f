/*
 * Reads one fishing area's template name and numbers from a table line, and finds an area's row by
 * key, with an error in the log and null when there is none.
 */
#include "tables/ref_fish.h"

#include "platform/log/log.h"

const RefFish* RefFish::GetRef(int32_t key) {
  const RefFish* row = cacheMap.Find(key);
  if (!row) engine::Log::Error("error RefFish key:" + std::to_string(key));
  return row;
}

void RefFish::LoadByLine(const RowMap& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  AreaID = GetInt("AreaID");
  Name = GetString("Name");
  HP = GetInt("HP");
  Price = GetInt("Price");
  AreaMax = GetInt("AreaMax");
  Capacity = GetInt("Capacity");
  Exp = GetInt("Exp");
  RefreshTime = GetInt("RefreshTime");
  FishCoin = GetInt("FishCoin");
}
