/*
 * Reads one suffix row from a table line; an unknown key is logged and gives null, not an empty
 * suffix.
 */
#include "tables/ref_units.h"

#include "platform/log/log.h"

const RefUnits* RefUnits::GetRef(int32_t key) {
  const RefUnits* row = cacheMap.Find(key);
  if (!row) engine::Log::Error("error RefUnits key:" + std::to_string(key));
  return row;
}

void RefUnits::LoadByLine(const RowMap& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  UnitsID = GetInt("UnitsID");
  Part = GetString("Part");
}
