#pragma once
// Checks that an upgrade table names every kind of its enumeration. A kind without a row cannot be
// bought and plays at its starting value; it is reported once, when its manager starts.
#include <string>
#include <string_view>

#include "platform/log/log.h"
#include "tables/data_types.h"

template <class E, class Table, class KindOf>
void ReportMissingKinds(std::string_view owner, std::string_view tableName, const Table& table,
                        KindOf kindOf) {
  for (E kind : EnumMembers<E>()) {
    bool found = false;
    for (const auto& entry : table)
      if (kindOf(*entry.row) == kind) found = true;
    if (!found)
      engine::Log::Warning(std::string(owner) + ": the table " + std::string(tableName) +
                           " has no row for " + EnumToName(kind) + "; it cannot be upgraded");
  }
}
