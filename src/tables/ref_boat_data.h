#pragma once
// Boat upgrade kinds, in the order the upgrade list shows them; levels and prices come from
// formulas.
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/ref_base.h"
#include "tables/ref_table.h"

class RefBoatData : public RefBase {
 public:
  static constexpr std::string_view kClassName = "RefBoatData";

  int32_t Index = 0;
  ::BoatDataType BoatDataType{};
  std::string IconStr;
  std::string Desc;

  // Filled at start-up, in file order.
  static inline RefTable<int32_t, RefBoatData> cacheMap;
  // The row, or null after logging the miss.
  static const RefBoatData* GetRef(int32_t key);

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const RowMap& _value, int _line) override;
  std::string_view ClassName() const override { return kClassName; }
};
