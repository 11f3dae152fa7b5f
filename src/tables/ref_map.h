#pragma once
// The maps; every per-map record of the progress model is keyed by Index.
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/ref_base.h"
#include "tables/ref_table.h"

class RefMap : public RefBase {
 public:
  static constexpr std::string_view kClassName = "RefMap";

  int32_t Index = 0;
  std::string Name;

  // Filled at start-up, in file order.
  static inline RefTable<int32_t, RefMap> cacheMap;
  // The row, or null after logging the miss.
  static const RefMap* GetRef(int32_t key);

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const RowMap& _value, int _line) override;
  std::string_view ClassName() const override { return kClassName; }
};
