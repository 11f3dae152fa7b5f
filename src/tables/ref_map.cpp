/*
 * Reads a map's index and name from a table line; a lookup with an unknown key logs an error and
 * returns null.
 */
#include "tables/ref_map.h"

#include "platform/log/log.h"

const RefMap* RefMap::GetRef(int32_t key) {
  const RefMap* row = cacheMap.Find(key);
  if (!row) engine::Log::Error("error RefMap key:" + std::to_string(key));
  return row;
}

void RefMap::LoadByLine(const RowMap& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  Name = GetString("Name");
}
