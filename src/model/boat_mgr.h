#pragma once
// The player's boat on each map: the seven gold upgrades and the cargo of caught fish, with its
// load, its value and the boat's saved position.
#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "model/leveled_upgrade.h"
#include "model/ordered_dic.h"
#include "tables/data_types.h"

class RefMap;
class RefBoatData;
class BoatInfo;

class BoatData : public LeveledUpgrade<BoatData, BoatDataType> {
 public:
  BoatData(BoatInfo* owner, const RefBoatData* row);

  int32_t GetMax() const { return MaxOf(type); }
  void Upgrade();
  std::string GetDesc() const;
  std::string GetIconStr() const;
  std::string SaveKeyName() const;

  static int32_t MaxOf(BoatDataType type);
  static double ValueAt(BoatDataType type, int32_t lv);
  static double CostAt(BoatDataType type, int32_t lv);

  BoatInfo* boatInfo = nullptr;
  const RefBoatData* refBoatData = nullptr;
};

class BoatInfo {
 public:
  // Where the boat starts on a first run: the defaults of the saved position.
  static constexpr float kStartX = -2;
  static constexpr float kStartZ = 20;

  explicit BoatInfo(const RefMap* map);

  BoatData* GetData(BoatDataType type) const { return dataDic.Find(type); }
  // The kind's value now; a kind the table does not have plays at its level-1 value.
  double GetValueOf(BoatDataType type) const;
  // Capacity plus the current map's storage bonus.
  double CapacityLimit() const;
  void AddFish(int32_t fishID);
  void ReduceLastFish(double& price);
  void RemoveFish(const std::vector<int32_t>& list);
  double GetHP() const;
  bool DataCanUpgrade() const;

  const std::string& CatchFishStr() const { return m_catchFishStr; }
  void SetCatchFishStr(const std::string& text);
  float LastPosX() const { return m_LastPosX; }
  void SetLastPosX(float x);
  float LastPosZ() const { return m_LastPosZ; }
  void SetLastPosZ(float z);
  int32_t MapID() const;

  const RefMap* refMap = nullptr;
  OrderedDic<BoatDataType, BoatData> dataDic;
  std::vector<int32_t> fishIDList;
  int32_t CurCapacity = 0;
  double CurCoin = 0;

 private:
  void ReadCargo();
  void SaveFishList();
  void TakeOff(int32_t fishID, double price);

  std::string m_catchFishStr;
  float m_LastPosX = -2;
  float m_LastPosZ = 20;
};

class BoatMgr : public Singleton<BoatMgr> {
 public:
  void Init();
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}
  BoatInfo* GetBoatInfo(int32_t index) const { return boatDic.Find(index); }

  OrderedDic<int32_t, BoatInfo> boatDic;
};
