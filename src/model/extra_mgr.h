#pragma once
// Extra equipment bought with fish coins at the black market: five kinds of ten levels per map,
// and the boat model that can be raised once every kind is at its top.
#include <cstdint>
#include <string>

#include "core/singleton.h"
#include "model/ordered_dic.h"
#include "tables/data_types.h"

enum class CurrencyType : int32_t;
class RefMap;
class RefExtraData;
class ExtraInfo;

class ExtraData {
 public:
  static constexpr int32_t kMaxLv = 10;

  ExtraData(ExtraInfo* owner, const RefExtraData* row);

  int32_t Lv() const { return m_Lv; }
  void SetLv(int32_t lv);
  // Fish coins for the step from level lv (0: the current level).
  double GetCost(int32_t lv = 0) const;
  // The bonus at level lv (0: the current level, worth 0 while that is 0).
  double GetValue(int32_t lv = 0) const;
  bool CanUpgrade() const;
  bool IsMax() const { return m_Lv > kMaxLv - 1; }
  int32_t GetMax() const { return kMaxLv; }
  // Pays and raises one level, or shows why not ("Not much fish coin" before "Achieve max level").
  void Upgrade();
  std::string GetDesc() const;
  std::string GetIconStr() const;
  std::string SaveKeyName() const;

  // The bonus of a kind at a level from 1 up.
  static double ValueAt(ExtraDataType type, int32_t lv);
  // HullHP and Fridge are fractions shown as percentages.
  static bool IsPercent(ExtraDataType type);

  ExtraInfo* extraInfo = nullptr;
  const RefExtraData* refExtraData = nullptr;
  ExtraDataType type{};

 private:
  std::string ValueText(double value) const;
  int32_t m_Lv = 0;
};

class ExtraInfo {
 public:
  static constexpr int32_t kModelGoldNeeded = 50000;

  explicit ExtraInfo(const RefMap* map);

  ExtraData* GetData(ExtraDataType type) const { return dataDic.Find(type); }
  // The bonus of a kind now; 0 for a kind the table does not have.
  double GetValueOf(ExtraDataType type) const;
  // The sum of all levels; max receives the most that sum can reach.
  int32_t GetCurUpgrades(int32_t& max) const;
  bool CanUpgrade() const;
  // Whether a raise would be made now, without a word to the player: every extra at its top,
  // the gold there, and the one raise the game offers not made yet. For the window's face and
  // for anyone else who asks without a tap; CanUpgrade speaks when it refuses.
  bool ModelRaiseReady() const;
  void Upgrade();
  bool IsMax() const { return m_boatModelLv > 1; }
  double GetCost(CurrencyType type) const;

  int32_t BoatModelLv() const { return m_boatModelLv; }
  void SetBoatModelLv(int32_t lv);
  int32_t MapID() const;

  const RefMap* refMap = nullptr;
  OrderedDic<ExtraDataType, ExtraData> dataDic;

 private:
  int32_t m_boatModelLv = 1;
};

class ExtraMgr : public Singleton<ExtraMgr> {
 public:
  void Init();
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}
  ExtraInfo* GetExtraInfo(int32_t index) const { return botDic.Find(index); }

  OrderedDic<int32_t, ExtraInfo> botDic;
};
