#pragma once
// The player's boat on each map: the seven gold upgrades and the cargo of caught fish, with its
// load, its value and the boat's saved position.
#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "model/ordered_dic.h"
#include "tables/data_types.h"

class RefMap;
class RefBoatData;
class BoatInfo;

class BoatData {
 public:
  BoatData(BoatInfo* owner, const RefBoatData* row);

  int32_t Lv() const { return m_Lv; }
  void SetLv(int32_t lv);
  // Gold for the step from level lv (0: the current level).
  double GetCost(int32_t lv = 0) const;
  // The kind's value at level lv (0: the current level).
  double GetValue(int32_t lv = 0) const;
  // Whether the gold covers the next step; the maximum is not looked at.
  bool CanUpgrade() const;
  bool IsMax() const { return m_Lv >= GetMax(); }
  int32_t GetMax() const { return MaxOf(type); }
  // Pays and raises one level, or shows why not ("Not much cash" before "Achieve max level").
  void Upgrade();
  std::string GetDesc() const;
  std::string GetIconStr() const;
  std::string SaveKeyName() const;

  static int32_t MaxOf(BoatDataType type);
  static double ValueAt(BoatDataType type, int32_t lv);
  static double CostAt(BoatDataType type, int32_t lv);

  BoatInfo* boatInfo = nullptr;
  const RefBoatData* refBoatData = nullptr;
  BoatDataType type{};

 private:
  int32_t m_Lv = 1;
};

class BoatInfo {
 public:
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
