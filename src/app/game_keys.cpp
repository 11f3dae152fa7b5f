/*
 * Builds the sorted list of save keys from the map table. The table must be loaded first, because
 * the per-map keys come from its rows; with no rows, the list holds just the nine fixed keys.
 * Loading changes the process-wide content root and map cache.
 */
#include "app/game_keys.h"

#include <algorithm>

#include "app/game_session.h"
#include "core/local_save.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "tables/data_types.h"
#include "tables/ref_data_mgr.h"
#include "tables/ref_map.h"

namespace {

// Adds one key per member name of the enumeration E, so a kind added to its members is listed
// without a change here.
template <class E>
void AddKinds(std::vector<std::string>& keys, const char* pattern, int mapId) {
  for (std::string_view member : EnumInfo<E>::members)
    keys.push_back(SaveKey::Fill(pattern, mapId, member));
}

}  // namespace

bool LoadMapTableForKeys(const std::string& contentDir, std::string* error) {
  engine::Resources::SetRoot(contentDir.empty() ? DefaultContentDir() : contentDir);
  // The loader's progress lines are for the game's log, not for a command's output.
  engine::LogCapture quiet;
  // Console output is off only during the load; the captured lines are still used in the error
  // text below.
  engine::Log::SetConsoleEnabled(false);
  // Emptied first so that rows from an earlier load cannot make a failed one look successful.
  RefMap::cacheMap.Clear();
  RefDataMgr::LoadGeneric(RefMap::cacheMap);
  engine::Log::SetConsoleEnabled(true);
  if (RefMap::cacheMap.size() == 0) {
    *error = "cannot read the map table refdata/map from " + engine::Resources::Root();
    for (const engine::LogLine& line : quiet.Lines()) *error += "\n  " + line.text;
    return false;
  }
  return true;
}

std::vector<std::string> KeysTheGameReads() {
  using namespace SaveKey;
  std::vector<std::string> keys = {GOLD,       FISH_COIN_KEY, DIAMOND,    GRADE,       EXP,
                                   CUR_MAP_ID, TUTORIAL_ID,   OPEN_MUSIC, OPEN_VIBRATE};
  for (const auto& entry : RefMap::cacheMap) {
    // The id in the keys is the row's Index field, not the table's own key.
    const int id = entry.row->Index;
    AddKinds<BoatDataType>(keys, BOAT_LV, id);
    AddKinds<ExtraDataType>(keys, EXTRA_LV, id);
    AddKinds<BotDataType>(keys, BOT_LV, id);
    AddKinds<FishFarmDataType>(keys, FARM_LV, id);
    for (const char* prefix :
         {BOAT_MODEL_LV, FISH_FARM_COIN, CATCH_FISH_LIST, LAST_POS_X, LAST_POS_Z})
      keys.push_back(PerMap(prefix, id));
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}
