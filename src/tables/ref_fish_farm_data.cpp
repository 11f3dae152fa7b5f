/*
 * Converts a table line into typed fields and finds loaded rows by key, logging a miss.
 */
#include "tables/ref_fish_farm_data.h"

#include "platform/log/log.h"

const RefFishFarmData* RefFishFarmData::GetRef(int32_t key) {
  const RefFishFarmData* row = cacheMap.Find(key);
  if (!row) engine::Log::Error("error RefFishFarmData key:" + std::to_string(key));
  return row;
}

void RefFishFarmData::LoadByLine(const RowMap& _value, int _line) {
  // Goes first: the getters below take just a column name, so they depend on the line handed over
  // here.
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  FishFarmDataType = GetEnum<::FishFarmDataType>("FishFarmDataType");
  IconStr = GetString("IconStr");
  Desc = GetString("Desc");
  DefaultLv = GetInt("DefaultLv");
}
