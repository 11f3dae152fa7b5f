/*
 * Turns a parsed table line into a fence row and finds loaded rows by key; an unknown key gives
 * null, so callers must test the result.
 */
#include "tables/ref_fence.h"

#include "platform/log/log.h"

const RefFence* RefFence::GetRef(int32_t key) {
  const RefFence* row = cacheMap.Find(key);
  if (!row) engine::Log::Error("error RefFence key:" + std::to_string(key));
  return row;
}

void RefFence::LoadByLine(const RowMap& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  Index = GetInt("Index");
  MapID = GetInt("MapID");
  Name = GetString("Name");
  UnlockLv = GetInt("UnlockLv");
}
