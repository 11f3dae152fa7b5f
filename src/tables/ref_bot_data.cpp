/*
 * Fills a bot upgrade row from its cells and finds loaded rows by key.
 */
#include "tables/ref_bot_data.h"

#include "platform/log/log.h"

const RefBotData* RefBotData::GetRef(int32_t key) {
  const RefBotData* row = cacheMap.Find(key);
  if (!row) engine::Log::Error("error RefBotData key:" + std::to_string(key));
  return row;
}

void RefBotData::LoadByLine(const RowMap& _value, int _line) {
  // Has to run first, since the accessors below read the map it sets.
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  BotDataType = GetEnum<::BotDataType>("BotDataType");
  IconStr = GetString("IconStr");
  Desc = GetString("Desc");
  DefaultLv = GetInt("DefaultLv");
}
