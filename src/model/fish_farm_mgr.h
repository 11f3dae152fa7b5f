#pragma once
// The fish farm of each map: coins made every physics step while the game runs, up to the farm's
// capacity, collected as gold; income and capacity are bought with gold.
#include <cstdint>
#include <string>

#include "core/singleton.h"
#include "model/leveled_upgrade.h"
#include "model/ordered_dic.h"
#include "tables/data_types.h"

class RefMap;
class RefFishFarmData;
class FishFarmInfo;

class FishFarmData : public LeveledUpgrade<FishFarmData, FishFarmDataType> {
 public:
  static constexpr int32_t kMaxLv = 10;

  FishFarmData(FishFarmInfo* owner, const RefFishFarmData* row);

  int32_t GetMax() const { return kMaxLv; }
  void Upgrade();
  std::string GetDesc() const;
  std::string GetIconStr() const;
  std::string SaveKeyName() const;

  static double ValueAt(FishFarmDataType type, int32_t lv);
  static double CostAt(FishFarmDataType type, int32_t lv);

  FishFarmInfo* farmInfo = nullptr;
  const RefFishFarmData* refFarmData = nullptr;
};

class FishFarmInfo {
 public:
  explicit FishFarmInfo(const RefMap* map);

  double CurCoin() const { return m_coin; }
  void SetCurCoin(double coin);
  FishFarmData* GetData(FishFarmDataType type) const { return dataDic.Find(type); }
  // The kind's value now; 0 for a kind the table does not have.
  double GetValueOf(FishFarmDataType type) const;
  // Stored coins over capacity; a farm that can hold nothing counts as full.
  float GetProgress() const;
  void CollectCoin();
  // One physics step of production.
  void OnUpdate();
  int32_t MapID() const;

  const RefMap* refMap = nullptr;
  OrderedDic<FishFarmDataType, FishFarmData> dataDic;
  float curTime = 0;
  float refreshTime = 1;

 private:
  double m_coin = 0;
  std::string coinKey_;  // the saved key of m_coin, written every production step
};

class FishFarmMgr : public Singleton<FishFarmMgr> {
 public:
  void Init();
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}
  // Every farm of every map produces, not only the current map's.
  void OnUpdate();
  FishFarmInfo* GetFishFarmInfo(int32_t index) const { return farmDic.Find(index); }

  OrderedDic<int32_t, FishFarmInfo> farmDic;
};
