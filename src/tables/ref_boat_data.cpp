/*
 * Fills a boat upgrade row from its cells and finds loaded rows by key.
 */
#include "tables/ref_boat_data.h"

#include "platform/log/log.h"

const RefBoatData* RefBoatData::GetRef(int32_t key) {
  const RefBoatData* row = cacheMap.Find(key);
  if (!row) engine::Log::Error("error RefBoatData key:" + std::to_string(key));
  return row;
}

void RefBoatData::LoadByLine(const RowMap& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  // The member hides the enum's name here, so the enum needs the leading ::.
  BoatDataType = GetEnum<::BoatDataType>("BoatDataType");
  IconStr = GetString("IconStr");
  Desc = GetString("Desc");
}
