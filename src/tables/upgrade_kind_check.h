#pragma once
// An upgrade table lists each kind once. When a kind appears on two rows the later row is the one
// the game plays with (the managers file rows by kind in table order); the loader says so.
#include <string>
#include <unordered_map>

#include "platform/log/log.h"
#include "tables/data_types.h"
#include "tables/text_util.h"

template <class E, class Table, class KindOf>
void ReportRepeatedKinds(const std::string& tableName, const Table& table, KindOf kindOf) {
  std::unordered_map<int32_t, int> lines;
  for (const auto& entry : table) {
    const E kind = kindOf(*entry.row);
    auto [it, fresh] = lines.try_emplace(static_cast<int32_t>(kind), entry.row->line);
    if (fresh) continue;
    engine::Log::Error(table_text::Format(
        "Table {0} line {1}: kind {2} is listed again (first on line {3}); the row of line {1} "
        "is used",
        {tableName, std::to_string(entry.row->line), EnumToName(kind),
         std::to_string(it->second)}));
    it->second = entry.row->line;
  }
}
