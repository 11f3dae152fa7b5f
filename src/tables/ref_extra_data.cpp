/*
 * Fills a row from one parsed table line and looks loaded rows up by key in the shared cacheMap.
 */
#include "tables/ref_extra_data.h"

#include "platform/log/log.h"

const RefExtraData* RefExtraData::GetRef(int32_t key) {
  const RefExtraData* row = cacheMap.Find(key);
  if (!row) engine::Log::Error("error RefExtraData key:" + std::to_string(key));
  return row;
}

void RefExtraData::LoadByLine(const RowMap& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  // The leading :: names the enum type, which the member of the same name hides here.
  ExtraDataType = GetEnum<::ExtraDataType>("ExtraDataType");
  IconStr = GetString("IconStr");
  Desc = GetString("Desc");
}
