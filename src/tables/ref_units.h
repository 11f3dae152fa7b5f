#pragma once
// Unit suffixes of large numbers: step n (from 1) shows the Part of the row with key n - 1.
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/ref_base.h"
#include "tables/ref_table.h"

class RefUnits : public RefBase {
 public:
  static constexpr std::string_view kClassName = "RefUnits";

  int32_t UnitsID = 0;
  std::string Part;

  // Filled at start-up, in file order.
  static inline RefTable<int32_t, RefUnits> cacheMap;
  // The row, or null after logging the miss.
  static const RefUnits* GetRef(int32_t key);

  std::string GetFirstKeyName() const override { return "UnitsID"; }
  void LoadByLine(const RowMap& _value, int _line) override;
  std::string_view ClassName() const override { return kClassName; }
};
