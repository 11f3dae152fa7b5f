#pragma once
// The maps the game knows, the one being played, and the fences that close parts of each map
// until the player's grade reaches theirs.
#include <cstdint>
#include <vector>

#include "core/send.h"
#include "core/singleton.h"
#include "model/ordered_dic.h"

class RefMap;
class RefFence;

class FenceInfo {
 public:
  // Locked exactly when the current grade is below the fence's unlock grade; an open fence
  // says nothing.
  explicit FenceInfo(const RefFence* fence);
  // Opens the fence if the grade allows it, announcing FenceUnlock with its name once.
  void CheckLock();

  const RefFence* refFence = nullptr;
  bool isLock = true;
};

class MapInfo {
 public:
  explicit MapInfo(const RefMap* map);
  void GradeChange();

  const RefMap* refMap = nullptr;
  std::vector<FenceInfo> fenceList;
};

class MapMgr : public Singleton<MapMgr> {
 public:
  static constexpr int32_t kDefaultMapID = 101;

  void Init();
  void Clear();

  int32_t CurMapID() const { return m_curMapID; }
  void SetCurMapID(int32_t id);
  MapInfo* GetMapInfo(int32_t index) const { return mapDic.Find(index); }

  int32_t m_curMapID = kDefaultMapID;
  OrderedDic<int32_t, MapInfo> mapDic;

 private:
  void GradeChange(const SendArgs& args);
};
