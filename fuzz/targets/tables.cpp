// Reference tables: any text goes through the parser and into each of the eight row classes,
// the way start-up loads them; then the units table feeds the number formatting that reads it.
#include <string>

#include "core/ac_num_mgr.h"
#include "support/fuzz_support.h"
#include "tables/d2_table_convert.h"
#include "tables/ref_boat_data.h"
#include "tables/ref_bot_data.h"
#include "tables/ref_data_mgr.h"
#include "tables/ref_extra_data.h"
#include "tables/ref_fence.h"
#include "tables/ref_fish.h"
#include "tables/ref_fish_farm_data.h"
#include "tables/ref_map.h"
#include "tables/ref_units.h"

namespace {

// Every row that loaded is found under its key, and no more rows than the text had.
template <class TKey, class TValue>
void LoadInto(RefTable<TKey, TValue>& table, const ParsedTable& parsed) {
  FUZZ_CHECK(D2TableMgr::LoadByTable(table, parsed), "LoadByTable reported a failure");
  FUZZ_CHECK(table.size() <= parsed.size(), "more rows loaded than were parsed");
  for (const auto& entry : table) {
    FUZZ_CHECK(entry.row != nullptr, "a loaded entry has no row");
    FUZZ_CHECK(table.Find(entry.key) == entry.row.get(), "a loaded row is not found by its key");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  RefDataMgr::ClearAll();
  const ParsedTable parsed = D2TableMgr::LoadTableByText("fuzz", fuzz::AsText(data, size), 2, 3);
  for (const ParsedRow& row : parsed.Rows())
    FUZZ_CHECK(row.line >= 3, "a row was read from the free-text or header line");

  LoadInto(RefUnits::cacheMap, parsed);
  LoadInto(RefMap::cacheMap, parsed);
  LoadInto(RefFence::cacheMap, parsed);
  LoadInto(RefFish::cacheMap, parsed);
  LoadInto(RefBoatData::cacheMap, parsed);
  LoadInto(RefBotData::cacheMap, parsed);
  LoadInto(RefExtraData::cacheMap, parsed);
  LoadInto(RefFishFarmData::cacheMap, parsed);

  for (double amount : {999.0, 1500.0, 2.5e9, 1e30, 1e300})
    FUZZ_CHECK(!AcNumMgr::ACNum(amount, true, 3).empty(), "an amount formatted to nothing");
  AcNumMgr::GetUnit(-1);
  AcNumMgr::GetUnit(1 << 30);
  RefDataMgr::ClearAll();
  return 0;
}
