/*
 * Splits a table's text into lines and TAB-separated cells and returns each kept row as a map from
 * column name to trimmed text. LoadTable only unwraps the asset; LoadTableByText does the work in
 * one pass, so the header line has to come before the first content line. Problem rows are logged
 * and then padded, cut or skipped, while a missing header ends the parse.
 */
#include "tables/d2_table_mgr.h"

#include "core/local_asset_mgr.h"
#include "platform/log/log.h"
#include "tables/text_util.h"

namespace {
using table_text::Format;
using table_text::Trim;

constexpr const char* kDuplicateFailure = "An item with the same key has already been added.";

// The format reads short rows as empty trailing cells and drops cells past the header; both
// are worth a word to whoever edits the table, since they usually mean a lost or extra TAB.
void WarnColumnCount(const std::string& tableName, int lineNo,
                     const std::vector<std::string_view>& cells,
                     const std::vector<std::string>& header) {
  if (cells.size() < header.size()) {
    // With 3 cells for 5 columns, header[3] is the first column left without a cell, so its name
    // is reported.
    engine::Log::Warning(
        Format("Table {0} line {1}: {2} cells for {3} columns; column {4} and "
               "those after it read as empty",
               {tableName, std::to_string(lineNo), std::to_string(cells.size()),
                std::to_string(header.size()), header[cells.size()]}));
    return;
  }
  // Extra cells that are empty after trimming, such as trailing TABs, stay silent; the first one
  // with text gives the row's single warning.
  for (size_t i = header.size(); i < cells.size(); ++i) {
    if (Trim(cells[i]).empty()) continue;
    engine::Log::Warning(Format(
        "Table {0} line {1}: {2} cells for {3} columns; cell {4} (\"{5}\") "
        "and those after it have no column and are ignored",
        {tableName, std::to_string(lineNo), std::to_string(cells.size()),
         std::to_string(header.size()), std::to_string(i + 1), std::string(Trim(cells[i]))}));
    return;
  }
}
}  // namespace

ParsedTable D2TableMgr::LoadTable(const TextAsset* tableText, int fieldLine, int contentLine) {
  if (!tableText) return {};
  return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

ParsedTable D2TableMgr::LoadTableByText(const std::string& tableName, std::string_view text,
                                        int fieldLine, int contentLine) {
  ParsedTable table;
  std::vector<std::string> header;
  bool hasHeader = false;
  int lineNo = 0;
  for (std::string_view piece : table_text::Split(text, '\n')) {
    if (piece.empty()) continue;  // zero-length pieces are not lines at all
    ++lineNo;
    if (table_text::IsBlank(piece)) continue;

    if (lineNo == fieldLine) {
      auto names = table_text::Split(piece, '\t');
      if (names.empty()) {
        engine::Log::Error(Format("ParseTable fieldCnt <= 0, name:{0}", {tableName}));
        return table;
      }
      header.clear();
      for (std::string_view n : names) header.emplace_back(Trim(n));
      hasHeader = true;
      continue;
    }
    if (lineNo < contentLine) continue;

    if (!hasHeader) {
      engine::Log::Error(Format("ParseTable fieldCnt null(fieldLine: {0}), name: {1}",
                                {std::to_string(fieldLine), tableName}));
      return table;
    }
    auto cells = table_text::Split(piece, '\t');
    // A one-cell row is dropped only when the header has more columns. Since the header has at
    // least one name, this also guarantees that cells[0] exists below.
    if (cells.size() < 2 && cells.size() < header.size()) {
      engine::Log::Error(
          Format("这是一个空行,表:{0} , 行:{1}", {tableName, std::to_string(lineNo)}));
      continue;
    }
    if (cells.size() != header.size()) WarnColumnCount(tableName, lineNo, cells, header);

    ParsedRow row;
    row.firstCell = std::string(cells[0]);
    row.line = lineNo;
    // Every header column gets an entry, even past a short row's end, so a failed lookup later
    // means the header lacks that column.
    for (size_t i = 0; i < header.size(); ++i)
      row.cells[header[i]] = i < cells.size() ? std::string(Trim(cells[i])) : std::string();
    // Copied first because Add takes the row by value, so it is moved from even when Add refuses
    // it.
    std::string firstCell = row.firstCell;
    // The untrimmed first cell decides: "7" and "7 " both stay, while a second "7" is dropped and
    // the earlier row kept.
    if (!table.Add(std::move(row))) {
      engine::Log::Error(std::string(kDuplicateFailure) + " " + tableName + " : 键:" + firstCell +
                         " , 行:" + std::to_string(lineNo));
    }
  }
  return table;
}
