#pragma once
// Turning parsed rows into row objects. Row classes name their table through kClassName
// ("RefFish" reads the table "fish").
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/log/log.h"
#include "tables/d2_table_mgr.h"
#include "tables/ref_base.h"
#include "tables/ref_table.h"

// The table a row class reads: its class name without "Ref", in lower case.
template <class TValue>
std::string TableNameOf() {
  std::string_view name = TValue::kClassName;
  return table_text::ToLower(name.size() > 3 ? name.substr(3) : std::string_view());
}

namespace table_convert_detail {
template <class TKey>
std::string KeyText(const TKey& key) {
  if constexpr (std::is_same_v<TKey, std::string>)
    return key;
  else if constexpr (std::is_enum_v<TKey>)
    return EnumToName(key);
  else
    return std::to_string(key);
}

// The key of a row from its key column; rows whose key cannot be read get the default key
// (and a message, since they would overwrite whatever row really has that key).
template <class TKey>
TKey MakeKey(const std::string* text, std::string_view className, int line,
             const std::string& column) {
  if constexpr (std::is_same_v<TKey, std::string>) {
    if (!text) engine::Log::Error(RefBase::TableError(className, line, column, ""));
    return text ? *text : std::string();
  } else {
    std::optional<TKey> key;
    if (text) {
      if constexpr (std::is_enum_v<TKey>)
        key = EnumFromName<TKey>(*text);
      else if constexpr (std::is_same_v<TKey, int32_t>)
        key = table_text::ParseInt32(*text);
    }
    if (!key) {
      engine::Log::Error(RefBase::TableError(className, line, column, text ? *text : ""));
      return TKey{};
    }
    return *key;
  }
}
}  // namespace table_convert_detail

template <class TKey, class TValue>
bool D2TableMgr::LoadGenericLineBySelf(RefTable<TKey, TValue>& _table, const RowMap& _value,
                                       int _line, std::string* error, TKey* loadedKey) {
  auto row = std::make_unique<TValue>();
  const std::string keyName = row->GetFirstKeyName();
  auto cell = _value.find(keyName);
  TKey key = table_convert_detail::MakeKey<TKey>(cell == _value.end() ? nullptr : &cell->second,
                                                 row->ClassName(), _line, keyName);

  row->LoadByLine(_value, _line);
  RefBase::ClearData();
  if (row->LoadFailed()) {
    if (error) *error = row->LoadFailure();
    return false;
  }

  if (loadedKey) *loadedKey = key;
  _table.Set(key, std::move(row));
  return true;
}

template <class TKey, class TValue>
bool D2TableMgr::LoadByTable(RefTable<TKey, TValue>& _table, const ParsedTable& tableInfo) {
  const std::string tableName = TableNameOf<TValue>();
  std::unordered_map<TKey, int> keyLines;  // the line each key of this text came from
  for (const ParsedRow& parsed : tableInfo.Rows()) {
    std::string error;
    TKey key{};
    if (!LoadGenericLineBySelf(_table, parsed.cells, parsed.line, &error, &key)) {
      engine::Log::Error(error);
      engine::Log::Error(
          table_text::Format("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行",
                             {tableName, std::to_string(parsed.line)}));
      continue;
    }
    // The later row wins, as it always has; but two rows for one key is a slip in the table.
    auto [it, fresh] = keyLines.try_emplace(key, parsed.line);
    if (!fresh) {
      engine::Log::Error(table_text::Format(
          "Table {0} line {1}: key {2} repeats the key of line {3}; the row of line {1} "
          "replaces it",
          {tableName, std::to_string(parsed.line), table_convert_detail::KeyText(key),
           std::to_string(it->second)}));
      it->second = parsed.line;
    }
  }
  engine::Log::Info(table_text::Format("LoadTable:<{0}> end !!! cnt:{1}",
                                       {tableName, std::to_string(_table.size())}));
  return true;
}
