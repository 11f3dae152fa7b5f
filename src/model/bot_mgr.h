#pragma once
// The bot shop's upgrades on each map (catchers, their fishing speed, deliverers, their cargo),
// paid in gold, and the list of bots that exist, which grows with every catcher or deliverer
// bought.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "model/leveled_upgrade.h"
#include "model/ordered_dic.h"
#include "tables/data_types.h"

class RefMap;
class RefBotData;
class BotInfo;

class BotData : public LeveledUpgrade<BotData, BotDataType> {
 public:
  static constexpr int32_t kMaxLv = 10;

  BotData(BotInfo* owner, const RefBotData* row);

  int32_t GetMax() const { return kMaxLv; }
  void Upgrade();
  std::string GetDesc() const;
  std::string GetIconStr() const;
  std::string SaveKeyName() const;

  static double ValueAt(BotDataType type, int32_t lv);
  static double CostAt(BotDataType type, int32_t lv);

  BotInfo* botInfo = nullptr;
  const RefBotData* refBotData = nullptr;
};

class BotAIInfo {
 public:
  BotAIInfo(BotInfo* owner, BotDataType kind, int32_t number)
      : botInfo(owner), type(kind), index(number) {}
  void RefreshData() {}

  BotInfo* botInfo = nullptr;
  BotDataType type{};
  int32_t index = 0;
};

class BotInfo {
 public:
  explicit BotInfo(const RefMap* map);

  BotData* GetData(BotDataType type) const { return dataDic.Find(type); }
  // Adds an entry for every catcher and deliverer the levels call for and that is not there yet.
  void RefreshAI();
  // The entry of that kind and number, appended when missing.
  BotAIInfo& GetBotAIInfo(BotDataType type, int32_t index);
  int32_t MapID() const;

  const RefMap* refMap = nullptr;
  OrderedDic<BotDataType, BotData> dataDic;
  std::vector<std::unique_ptr<BotAIInfo>> aiList;
};

class BotMgr : public Singleton<BotMgr> {
 public:
  void Init();
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}
  BotInfo* GetBotInfo(int32_t index) const { return botDic.Find(index); }

  OrderedDic<int32_t, BotInfo> botDic;
};
