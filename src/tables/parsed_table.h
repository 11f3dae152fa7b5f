#pragma once
// What the table parser hands to the loader: the rows of one text, in file order, each a map
// from column name to its trimmed cell text.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using RowMap = std::unordered_map<std::string, std::string>;

struct ParsedRow {
  std::string firstCell;  // as written, not trimmed: the row's identity in the parser
  RowMap cells;
  int line = 0;  // the line of the text it came from, counted from 1
};

class ParsedTable {
 public:
  // False (and nothing added) when a row with the same first cell is already there.
  bool Add(ParsedRow row) {
    if (!firstCells_.insert(row.firstCell).second) return false;
    rows_.push_back(std::move(row));
    return true;
  }
  bool Contains(const std::string& firstCell) const { return firstCells_.count(firstCell) > 0; }
  const std::vector<ParsedRow>& Rows() const { return rows_; }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }

 private:
  std::vector<ParsedRow> rows_;
  std::unordered_set<std::string> firstCells_;
};
