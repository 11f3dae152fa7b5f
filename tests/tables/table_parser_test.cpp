#include <gtest/gtest.h>

#include "core/local_asset_mgr.h"
#include "platform/log/log.h"
#include "tables/d2_table_mgr.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {
ParsedTable Parse(std::string_view text) {
  return D2TableMgr::LoadTableByText("t", text, 2, 3);
}

int ErrorCount(const LogCapture& log) {
  int n = 0;
  // The comparison adds 1 or 0. Warnings are left out, so a table with short rows could still
  // count as free of errors.
  for (const auto& l : log.Lines()) n += l.level == LogLevel::Error;
  return n;
}
}  // namespace

TEST(TableParser, ReadsHeaderAndRowsInFileOrderWithTrimmedCells) {
  LogCapture log;
  auto t = Parse("about this table\n Id \tName\tHP \n7\t  Sardine \t4\n3\tTuna\t90\n");
  ASSERT_EQ(t.size(), 2u);
  // Key 7 comes before key 3: rows keep the order of the file and are not sorted.
  EXPECT_EQ(t.Rows()[0].firstCell, "7");
  EXPECT_EQ(t.Rows()[0].cells.at("Id"), "7");
  EXPECT_EQ(t.Rows()[0].cells.at("Name"), "Sardine");
  EXPECT_EQ(t.Rows()[0].cells.at("HP"), "4");
  EXPECT_EQ(t.Rows()[0].line, 3);
  EXPECT_EQ(t.Rows()[1].firstCell, "3");
  EXPECT_EQ(t.Rows()[1].line, 4);
  EXPECT_EQ(ErrorCount(log), 0);
}

TEST(TableParser, CrlfParsesLikeLf) {
  auto lf = Parse("d\nId\tName\n1\tA\n2\tB\n");
  auto crlf = Parse("d\r\nId\tName\r\n1\tA\r\n2\tB\r\n");
  ASSERT_EQ(crlf.size(), lf.size());
  for (size_t i = 0; i < lf.size(); ++i) {
    // The cells are compared together with their column names, so a carriage return left on the
    // last header name would fail here too.
    EXPECT_EQ(crlf.Rows()[i].cells, lf.Rows()[i].cells);
    EXPECT_EQ(crlf.Rows()[i].line, lf.Rows()[i].line);
  }
}

TEST(TableParser, BlankLinesCountOnlyWhenTheyAreNotEmpty) {
  // An LF blank line is a zero-length piece and is no line at all ...
  auto lf = Parse("d\n\nId\tName\n1\tA\n");
  ASSERT_EQ(lf.size(), 1u);
  // The row is the fourth line to the eye, but the zero-length piece isn't counted: d is 1, the
  // columns 2, the row 3.
  EXPECT_EQ(lf.Rows()[0].line, 3);
  // ... while a CRLF blank line keeps its number, so the header is no longer on line 2.
  LogCapture log;
  auto crlf = Parse("d\r\n\r\nId\tName\r\n1\tA\r\n");
  EXPECT_TRUE(crlf.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ParseTable fieldCnt null(fieldLine: 2), name: t"));
}

TEST(TableParser, BlankDataLineKeepsItsNumberForTheLinesAfterIt) {
  auto t = Parse("d\r\nId\tName\r\n1\tA\r\n  \r\n2\tB\r\n");
  ASSERT_EQ(t.size(), 2u);
  // The line of spaces gives no row but takes number 4, so the next row is 5, as an editor would
  // show it.
  EXPECT_EQ(t.Rows()[1].line, 5);
}

TEST(TableParser, LineWithoutTabIsReportedAsEmptyLineAndSkipped) {
  LogCapture log;
  auto t = Parse("d\nId\tName\n1\tA\njunk\n2\tB\n");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "这是一个空行,表:t , 行:4"));
  // A one-column table has no TABs at all, and that is fine.
  LogCapture log2;
  // A missing TAB counts as an empty line only if the header has more than one column.
  auto single = Parse("d\nId\n1\n2\n");
  EXPECT_EQ(single.size(), 2u);
  EXPECT_EQ(ErrorCount(log2), 0);
}

TEST(TableParser, ShortRowReadsEmptyCellsAndIsReported) {
  LogCapture log;
  auto t = Parse("d\nId\tName\tHP\n1\tA\n");
  ASSERT_EQ(t.size(), 1u);
  // The cell exists and is empty, so at() doesn't throw for a column that the header names.
  EXPECT_EQ(t.Rows()[0].cells.at("HP"), "");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Table t line 3: 2 cells for 3 columns; column HP"));
}

TEST(TableParser, ExtraCellsAreIgnoredAndReportedWhenTheyHoldSomething) {
  LogCapture log;
  auto t = Parse("d\nId\tName\n1\tA\tstray\n2\tB\t \n");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t.Rows()[0].cells.size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Table t line 3: 3 cells for 2 columns; cell 3"));
  EXPECT_EQ(log.Count("line 4"), 0);  // an empty trailing cell is only a stray TAB
}

TEST(TableParser, DuplicateFirstCellKeepsTheFirstRowAndSaysWhere) {
  LogCapture log;
  auto t = Parse("d\nId\tName\n5\tFirst\n5\tSecond\n 5\tSpaced\n");
  // Of two rows with the same first cell the earlier one stays, the reverse of what happens later
  // when different texts give the same number as key.
  ASSERT_EQ(t.size(), 2u);  // " 5" is another first cell: rows are told apart untrimmed
  EXPECT_EQ(t.Rows()[0].cells.at("Name"), "First");
  EXPECT_EQ(t.Rows()[1].firstCell, " 5");
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "An item with the same key has already been added. t : 键:5 , 行:4"));
}

TEST(TableParser, LaterEqualHeaderNameWins) {
  auto t = Parse("d\nId\tName\tName\n1\tA\tB\n");
  ASSERT_EQ(t.size(), 1u);
  // Cells are stored by column name, so the value of the third column takes the place of the
  // second's.
  EXPECT_EQ(t.Rows()[0].cells.at("Name"), "B");
}

TEST(TableParser, EmptyOrHeaderOnlyTextGivesNoRowsAndNoErrors) {
  LogCapture log;
  EXPECT_TRUE(Parse("").empty());
  EXPECT_TRUE(Parse("only a description").empty());
  EXPECT_TRUE(Parse("d\nId\tName\n").empty());
  EXPECT_EQ(ErrorCount(log), 0);
}

TEST(TableParser, MissingResourceGivesAnEmptyTable) {
  // A null asset stands for a file that could not be loaded and is accepted here, so callers
  // needn't test for it.
  EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
  TextAsset asset{"fish", "d\nAreaID\tName\n1\tA\n"};
  EXPECT_EQ(D2TableMgr::LoadTable(&asset, 2, 3).size(), 1u);
}

TEST(TableParser, SurvivesHostileText) {
  // Binary junk, NULs, lone CRs and very long lines must neither crash nor hang.
  std::string junk = "d\nA\tB\n";
  // Since 37 is odd, the steps run through all 256 byte values before repeating, TABs and line
  // ends included; 2000 bytes make at least seven full rounds.
  for (int i = 0; i < 2000; ++i) junk += static_cast<char>((i * 37) % 256);
  // The length 10 is given because the literal begins with a NUL, where a plain conversion to
  // string would stop.
  junk += std::string("\0\t\0\n\r\r\t\t\t\n", 10) + std::string(100000, 'x') + "\n";
  auto t = Parse(junk);
  // Whatever the junk splits into, a row has exactly the header's two cells: missing ones are
  // filled up and extra ones dropped.
  for (const auto& row : t.Rows()) EXPECT_EQ(row.cells.size(), 2u);
}
