#pragma once
// One row per fishing area; every fish of an area is alike. Name is its template in the pool group
// "Fish".
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/ref_base.h"
#include "tables/ref_table.h"

class RefFish : public RefBase {
 public:
  static constexpr std::string_view kClassName = "RefFish";

  int32_t AreaID = 0;
  std::string Name;
  int32_t HP = 0;
  int32_t Price = 0;
  int32_t AreaMax = 0;
  int32_t Capacity = 0;
  int32_t Exp = 0;
  int32_t RefreshTime = 0;
  int32_t FishCoin = 0;

  // Filled at start-up, in file order.
  static inline RefTable<int32_t, RefFish> cacheMap;
  // The row, or null after logging the miss.
  static const RefFish* GetRef(int32_t key);

  std::string GetFirstKeyName() const override { return "AreaID"; }
  void LoadByLine(const RowMap& _value, int _line) override;
  std::string_view ClassName() const override { return kClassName; }
};
