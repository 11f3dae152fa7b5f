/*
 * Builds one MapInfo per row of the map table, each with its fences, and opens fences as the grade
 * rises. A GradeChange message reaches MapMgr, which passes it through every map to every fence.
 * The records keep raw pointers into the table rows, so those rows must outlive them, and the
 * saved grade must be loaded before Init, since each fence reads it when built.
 */
#include "model/map_mgr.h"

#include "core/local_save.h"
#include "model/grade_mgr.h"
#include "platform/log/log.h"
#include "tables/ref_fence.h"
#include "tables/ref_map.h"

FenceInfo::FenceInfo(const RefFence* fence) : refFence(fence) {
  isLock = GradeMgr::Instance().CurGrade() < refFence->UnlockLv;
}

// Works one way: an open fence returns early and stays open even if the grade later drops. With
// UnlockLv 3, the change from grade 2 to 3 opens it and sends the message.
void FenceInfo::CheckLock() {
  if (!isLock) return;
  isLock = GradeMgr::Instance().CurGrade() < refFence->UnlockLv;
  if (!isLock) Send::SendMsg(SendType::FenceUnlock, {refFence->Name});
}

MapInfo::MapInfo(const RefMap* map) : refMap(map) {
  for (const auto& entry : RefFence::cacheMap)
    if (entry.row->MapID == refMap->Index) fenceList.emplace_back(entry.row.get());
}

void MapInfo::GradeChange() {
  for (FenceInfo& fence : fenceList) fence.CheckLock();
}

void MapMgr::Init() {
  m_curMapID = LocalSave::GetInt(SaveKey::CUR_MAP_ID, kDefaultMapID);
  mapDic.Clear();
  for (const auto& entry : RefMap::cacheMap)
    mapDic.Set(entry.row->Index, std::make_unique<MapInfo>(entry.row.get()));
  if (!mapDic.Contains(m_curMapID)) {
    if (mapDic.empty()) {
      engine::Log::Error("MapMgr: the map table is empty; map " + std::to_string(m_curMapID) +
                         " has no records");
    } else {
      // Play on the first map so that every per-map record is there; the saved value stays
      // until the game itself writes the current map.
      const int32_t first = mapDic.begin()->key;
      engine::Log::Warning("MapMgr: saved \"CurMapID\" " + std::to_string(m_curMapID) +
                           " is not in the map table; playing map " + std::to_string(first));
      m_curMapID = first;
    }
  }
  Send::RegisterMsg(SendType::GradeChange, BroadcastCallBack::Of(this, &MapMgr::GradeChange));
}

// Only the subscription ends here; the map records stay until the next Init replaces them.
void MapMgr::Clear() {
  Send::UnregisterMsg(SendType::GradeChange, BroadcastCallBack::Of(this, &MapMgr::GradeChange));
}

// The id is not checked against the map table, so GetMapInfo may return null for it.
void MapMgr::SetCurMapID(int32_t id) {
  m_curMapID = id;
  LocalSave::SetInt(SaveKey::CUR_MAP_ID, id);
}

void MapMgr::GradeChange(const SendArgs&) {
  for (const auto& entry : mapDic) entry.value->GradeChange();
}
