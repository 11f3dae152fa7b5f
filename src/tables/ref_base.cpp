/*
 * Looks up cells by column name in the row map that LoadByLine points lineValue at, and turns them
 * into typed values. A missing column or unreadable number gives a default and a logged error
 * instead of stopping the load. lineValue is static and shared by all rows, so rows have to be
 * converted one at a time, and after ClearData the accessors find no column.
 */
#include "tables/ref_base.h"

#include "platform/log/log.h"

void RefBase::LoadByLine(const RowMap& _value, int _line) {
  // Keeps the address, not a copy, so the map must outlive the reads that follow until ClearData.
  lineValue = &_value;
  line = _line;
}

// Takes the line as an argument because MakeKey reports an unreadable key before LoadByLine has
// set the row's own.
std::string RefBase::TableError(std::string_view className, int line, std::string_view column,
                                std::string_view cell) {
  return table_text::Format(
      "表\"{0}\"：第{1}行第{2}列数据填写错误: {3}",
      {std::string(className), std::to_string(line), std::string(column), std::string(cell)});
}

void RefBase::LogCellError(const std::string& column, std::string_view cell) const {
  engine::Log::Error(TableError(ClassName(), line, column, cell));
}

const std::string* RefBase::Cell(const std::string& column) {
  if (lineValue) {
    auto it = lineValue->find(column);
    if (it != lineValue->end()) return &it->second;
  }
  LogCellError(column, "");
  return nullptr;
}

int32_t RefBase::GetInt(const std::string& column) {
  const std::string* cell = Cell(column);
  // Cell has already logged a missing column, and an empty cell is an ordinary 0, so neither logs
  // here.
  if (!cell || cell->empty()) return 0;
  if (auto value = table_text::ParseInt32(*cell)) return *value;
  // A number that does not read would silently become 0 in a price or a key: say where it is.
  LogCellError(column, *cell);
  return 0;
}

float RefBase::GetFloat(const std::string& column) {
  const std::string* cell = Cell(column);
  if (!cell || cell->empty()) return 0.f;
  if (auto value = table_text::ParseFloat(*cell)) return *value;
  LogCellError(column, *cell);
  return 0.f;
}

bool RefBase::GetBool(const std::string& column) {
  const std::string* cell = Cell(column);
  if (!cell || cell->empty()) return false;
  if (auto value = table_text::ParseBool(*cell)) return *value;
  LogCellError(column, *cell);
  return false;
}

std::string RefBase::GetString(const std::string& column) {
  const std::string* cell = Cell(column);
  return cell ? *cell : std::string();
}

namespace ref_base_detail {
// Unlike a missing column, a bad name keeps the row: GetEnum logs it here and returns the member
// with value 0.
void LogEnumError(std::string_view column, std::string_view enumName, std::string_view cell) {
  engine::Log::Error(
      table_text::Format("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值",
                         {std::string(column), std::string(enumName), std::string(cell)}));
}
void LogParseValueFailure(std::string_view type, std::string_view value, std::string_view why) {
  engine::Log::Error(table_text::Format("ParseValue type:{0}, value:{1}, failed: {2}",
                                        {std::string(type), std::string(value), std::string(why)}));
}
void LogEmptyList(std::string_view orgi) {
  engine::Log::Error(table_text::Format("原字符串{0}：为空", {std::string(orgi)}));
}
void LogListPieceFailure(std::string_view orgi) {
  engine::Log::Error(table_text::Format("字符串转换失败,原字符串为{0}", {std::string(orgi)}));
}
}  // namespace ref_base_detail
