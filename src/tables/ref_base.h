#pragma once
// The base of every reference-table row. A row class reads its columns in LoadByLine through
// the typed accessors below, which look at the row map being converted right now.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tables/data_types.h"
#include "tables/parsed_table.h"
#include "tables/text_util.h"

class RefBase {
 public:
  virtual ~RefBase() = default;

  // The row's ordinal for error messages: the line of the table text the row came from.
  int line = 0;

  virtual std::string GetFirstKeyName() const { return "refbase"; }
  virtual void LoadByLine(const RowMap& _value, int _line);
  // The class name that table errors name ("RefFish").
  virtual std::string_view ClassName() const { return "RefBase"; }

  static void ClearData() { lineValue = nullptr; }

  // Set when a column could not be read at all and the row must be dropped.
  bool LoadFailed() const { return !loadFailure_.empty(); }
  const std::string& LoadFailure() const { return loadFailure_; }

  // General converters; the game's tables read through the accessors instead.
  template <class T>
  static std::optional<T> ParseValue(std::string_view _value);
  template <class T>
  std::vector<T> GetList(const std::string& key);
  template <class T>
  static std::vector<T> GetList(std::string_view orgi, char separator);

  static std::string TableError(std::string_view className, int line, std::string_view column,
                                std::string_view cell);

 protected:
  int32_t GetInt(const std::string& column);
  float GetFloat(const std::string& column);
  bool GetBool(const std::string& column);
  std::string GetString(const std::string& column);
  template <class E>
  E GetEnum(const std::string& column);

  // The cell, or null (with the table error logged) when the row has no such column.
  const std::string* Cell(const std::string& column);
  void LogCellError(const std::string& column, std::string_view cell) const;
  void FailLoad(std::string reason) { loadFailure_ = std::move(reason); }

  static inline const RowMap* lineValue = nullptr;

 private:
  std::string loadFailure_;
};

namespace ref_base_detail {
void LogEnumError(std::string_view column, std::string_view enumName, std::string_view cell);
void LogParseValueFailure(std::string_view type, std::string_view value, std::string_view why);
void LogEmptyList(std::string_view orgi);
void LogListPieceFailure(std::string_view orgi);

template <class T>
constexpr std::string_view TypeName() {
  if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else if constexpr (std::is_same_v<T, float>)
    return "float";
  else if constexpr (std::is_same_v<T, int32_t>)
    return "int";
  else if constexpr (std::is_same_v<T, int64_t>)
    return "long";
  else if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else
    return EnumTypeName<T>();
}
}  // namespace ref_base_detail

template <class E>
E RefBase::GetEnum(const std::string& column) {
  const std::string* cell = Cell(column);
  if (!cell) {
    FailLoad(table_text::Format("column {0} is missing, so the {1} of the row cannot be read",
                                {column, std::string(EnumTypeName<E>())}));
    return E{};
  }
  if (cell->empty()) return E{};
  if (auto value = EnumFromName<E>(*cell)) return *value;
  ref_base_detail::LogEnumError(column, EnumTypeName<E>(), *cell);
  return E{};
}

template <class T>
std::optional<T> RefBase::ParseValue(std::string_view _value) {
  if (_value.empty()) return T{};
  std::string_view text = table_text::Trim(_value);
  std::optional<T> result;
  if constexpr (std::is_same_v<T, std::string>) {
    result = std::string(text);
  } else if constexpr (std::is_same_v<T, float>) {
    result = text.empty() || text == "0" ? std::optional<float>(0.f) : table_text::ParseFloat(text);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    result = text.empty() ? std::optional<int32_t>(0) : table_text::ParseInt32(text);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    result = table_text::ParseInt64(text);
  } else if constexpr (std::is_same_v<T, bool>) {
    result = table_text::ParseBool(text);
  } else {
    result = EnumFromName<T>(text);
  }
  if (!result) {
    ref_base_detail::LogParseValueFailure(ref_base_detail::TypeName<T>(), _value,
                                          "the text is not a valid value of the type");
  }
  return result;
}

template <class T>
std::vector<T> RefBase::GetList(const std::string& key) {
  const std::string* cell = Cell(key);
  if (!cell) return {};
  return GetList<T>(*cell, ';');
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view orgi, char separator) {
  std::vector<T> list;
  if (orgi.empty()) {
    ref_base_detail::LogEmptyList(orgi);
    return list;
  }
  for (std::string_view piece : table_text::Split(orgi, separator)) {
    auto value = ParseValue<T>(piece);
    if (!value) {
      ref_base_detail::LogListPieceFailure(orgi);
      continue;
    }
    list.push_back(std::move(*value));
  }
  return list;
}
