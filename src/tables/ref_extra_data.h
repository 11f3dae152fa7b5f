#pragma once
// Extra equipment kinds (black market), in list order; every kind starts at level 0.
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/ref_base.h"
#include "tables/ref_table.h"

class RefExtraData : public RefBase {
 public:
  static constexpr std::string_view kClassName = "RefExtraData";

  int32_t Index = 0;
  ::ExtraDataType ExtraDataType{};
  std::string IconStr;
  std::string Desc;

  // Filled at start-up, in file order.
  static inline RefTable<int32_t, RefExtraData> cacheMap;
  // The row, or null after logging the miss.
  static const RefExtraData* GetRef(int32_t key);

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const RowMap& _value, int _line) override;
  std::string_view ClassName() const override { return kClassName; }
};
