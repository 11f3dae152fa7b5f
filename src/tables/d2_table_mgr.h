#pragma once
// The reference table text format: line 1 is free text for the people who edit the tables,
// line 2 the TAB-separated column names, then one TAB-separated row per line.
// Parsing lives in d2_table_mgr.cpp; turning rows into row objects in d2_table_convert.h.
#include <string>
#include <string_view>

#include "tables/parsed_table.h"

struct TextAsset;
template <class TKey, class TValue>
class RefTable;

class D2TableMgr {
 public:
  // A missing resource gives an empty table.
  static ParsedTable LoadTable(const TextAsset* tableText, int fieldLine, int contentLine);
  static ParsedTable LoadTableByText(const std::string& tableName, std::string_view text,
                                     int fieldLine, int contentLine);

  // Converts every parsed row into a row object of _table, in file order. Always true.
  template <class TKey, class TValue>
  static bool LoadByTable(RefTable<TKey, TValue>& _table, const ParsedTable& tableInfo);
  // Converts one row; false (and the reason in error) when the row could not be read. The key
  // the row was filed under goes to loadedKey.
  template <class TKey, class TValue>
  static bool LoadGenericLineBySelf(RefTable<TKey, TValue>& _table, const RowMap& _value, int _line,
                                    std::string* error = nullptr, TKey* loadedKey = nullptr);
};
