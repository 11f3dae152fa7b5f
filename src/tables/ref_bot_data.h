#pragma once
// Bot upgrade kinds, in list order, with the level each has before anything is saved.
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/ref_base.h"
#include "tables/ref_table.h"

class RefBotData : public RefBase {
 public:
  static constexpr std::string_view kClassName = "RefBotData";

  int32_t Index = 0;
  ::BotDataType BotDataType{};
  std::string IconStr;
  std::string Desc;
  int32_t DefaultLv = 0;

  // Filled at start-up, in file order.
  static inline RefTable<int32_t, RefBotData> cacheMap;
  // The row, or null after logging the miss.
  static const RefBotData* GetRef(int32_t key);

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const RowMap& _value, int _line) override;
  std::string_view ClassName() const override { return kClassName; }
};
