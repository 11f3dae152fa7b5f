#pragma once
// Fences: closed while the player's grade is below UnlockLv. Name is the fence's scene node.
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/ref_base.h"
#include "tables/ref_table.h"

class RefFence : public RefBase {
 public:
  static constexpr std::string_view kClassName = "RefFence";

  int32_t Index = 0;
  int32_t MapID = 0;
  std::string Name;
  int32_t UnlockLv = 0;

  // Filled at start-up, in file order.
  static inline RefTable<int32_t, RefFence> cacheMap;
  // The row, or null after logging the miss.
  static const RefFence* GetRef(int32_t key);

  std::string GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const RowMap& _value, int _line) override;
  std::string_view ClassName() const override { return kClassName; }
};
