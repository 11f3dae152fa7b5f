/*
 * Runs small tab-separated texts through both stages of table loading, parsing into text cells and
 * converting those into typed rows, and checks the resulting values together with the logged
 * complaints. Load joins the two stages and fills the table it is given, mostly the static
 * cacheMap of a row class, which RowConvert clears before and after each test. The expected
 * pattern is that a bad cell costs only its own value, while an enum column that is missing
 * altogether costs the row. The complaints name the line in the text, so the line numbers in the
 * expected messages depend on the exact layout of each input.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "tables/d2_table_convert.h"
#include "tables/ref_boat_data.h"
#include "tables/ref_bot_data.h"
#include "tables/ref_data_mgr.h"
#include "tables/ref_fish.h"
#include "tables/ref_fish_farm_data.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {
// A row class with the accessors the game's tables do not use.
class RefProbe : public RefBase {
 public:
  // Error messages about cells name the table by this text, as the expected "RefProbe" messages
  // below show.
  static constexpr std::string_view kClassName = "RefProbe";
  int32_t Id = 0;
  bool Flag = false;
  float Scale = 0;
  std::vector<int32_t> Steps;
  std::string GetFirstKeyName() const override { return "Id"; }
  std::string_view ClassName() const override { return kClassName; }
  void LoadByLine(const RowMap& v, int l) override {
    // The base call has to come first: the Get calls below pass just a column name, so they depend
    // on the base already holding the row.
    RefBase::LoadByLine(v, l);
    Id = GetInt("Id");
    Flag = GetBool("Flag");
    Scale = GetFloat("Scale");
    Steps = GetList<int32_t>("Steps");
  }
};

template <class T>
void Load(RefTable<int32_t, T>& table, std::string_view text) {
  D2TableMgr::LoadByTable(table, D2TableMgr::LoadTableByText(TableNameOf<T>(), text, 2, 3));
}

class RowConvert : public ::testing::Test {
 protected:
  // Rows from another test would change the sizes and the misses expected here.
  void SetUp() override { RefDataMgr::ClearAll(); }
  void TearDown() override { RefDataMgr::ClearAll(); }
};

constexpr const char* kFishHeader =
    "fish\nAreaID\tName\tHP\tPrice\tAreaMax\tCapacity\tExp\tRefreshTime\tFishCoin\n";
}  // namespace

TEST_F(RowConvert, FillsEveryColumnAndLogsTheCount) {
  LogCapture log;
  Load(RefFish::cacheMap,
       std::string(kFishHeader) +
           "101\tFish_A\t4\t8\t6\t1\t8\t6\t0\n102\tFish_B\t6\t12\t5\t2\t11\t8\t3\n");
  ASSERT_EQ(RefFish::cacheMap.size(), 2u);
  const RefFish* b = RefFish::GetRef(102);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->AreaID, 102);
  EXPECT_EQ(b->Name, "Fish_B");
  EXPECT_EQ(b->HP, 6);
  EXPECT_EQ(b->Price, 12);
  EXPECT_EQ(b->AreaMax, 5);
  EXPECT_EQ(b->Capacity, 2);
  EXPECT_EQ(b->Exp, 11);
  EXPECT_EQ(b->RefreshTime, 8);
  EXPECT_EQ(b->FishCoin, 3);
  // Description 1, columns 2, area 101 on 3, area 102 on 4.
  EXPECT_EQ(b->line, 4);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadTable:<fish> end !!! cnt:2"));
  EXPECT_EQ(RefFish::cacheMap.begin()->key, 101);  // file order
}

TEST_F(RowConvert, GetRefMissLogsTheClassAndKey) {
  LogCapture log;
  // The table is empty here; a miss gives null and one error naming class and key, and a negative
  // key is treated no differently.
  EXPECT_EQ(RefFish::GetRef(999), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "error RefFish key:999"));
  EXPECT_EQ(RefBoatData::GetRef(-3), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "error RefBoatData key:-3"));
}

TEST_F(RowConvert, BadNumberCellReadsZeroAndNamesTableLineAndColumn) {
  LogCapture log;
  Load(RefFish::cacheMap, std::string(kFishHeader) + "101\tFish_A\tabc\t8\t6\t1\t8\t6\t0\n");
  const RefFish* a = RefFish::GetRef(101);
  ASSERT_NE(a, nullptr);
  // Only the bad cell falls back to 0; the row stays in the table and its other cells, such as the
  // price 8, are read as usual.
  EXPECT_EQ(a->HP, 0);
  EXPECT_EQ(a->Price, 8);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "表\"RefFish\"：第3行第HP列数据填写错误: abc"));
}

TEST_F(RowConvert, MissingColumnGivesDefaultsWithATableErrorPerRow) {
  LogCapture log;
  Load(RefFish::cacheMap, "fish\nAreaID\tName\tHP\n101\tA\t4\n102\tB\t6\n");
  ASSERT_EQ(RefFish::cacheMap.size(), 2u);
  EXPECT_EQ(RefFish::GetRef(102)->Price, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "表\"RefFish\"：第3行第Price列数据填写错误: "));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "表\"RefFish\"：第4行第FishCoin列数据填写错误: "));
}

TEST_F(RowConvert, ShortRowReadsDefaultsWithoutCellErrors) {
  LogCapture log;
  // The row has two cells for five columns. Unlike a missing column, the header still names the
  // other three, so they read as empty text, and an empty number cell gives 0 without a complaint.
  Load(RefBotData::cacheMap, "bots\nIndex\tBotDataType\tIconStr\tDesc\tDefaultLv\n1\tCatchers\n");
  const RefBotData* row = RefBotData::GetRef(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->DefaultLv, 0);
  EXPECT_EQ(row->IconStr, "");
  EXPECT_EQ(log.Count("数据填写错误"), 0);
}

// One cell text, the member it should give, and whether the "no such member" error is expected for
// it.
struct EnumCellCase {
  const char* cell;
  BoatDataType expected;
  bool enumError;
};

class BoatEnumCell : public RowConvert, public ::testing::WithParamInterface<EnumCellCase> {};

TEST_P(BoatEnumCell, ReadsMembersByNameOrValue) {
  const EnumCellCase& c = GetParam();
  LogCapture log;
  // Only the enum cell varies; the other cells are fixed and valid, so a wrong result can only
  // come from it.
  Load(RefBoatData::cacheMap,
       std::string("boat\nIndex\tBoatDataType\tIconStr\tDesc\n1\t") + c.cell + "\ti\td\n");
  const RefBoatData* row = RefBoatData::GetRef(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->BoatDataType, c.expected);
  std::string error = std::string("字段名BoatDataType:填写错误 BoatDataType枚举不存在") + c.cell +
                      "这个值, 将返回一个默认值";
  // Compared with the flag rather than just expected, so a valid cell that logs this error fails
  // too.
  EXPECT_EQ(log.Contains(LogLevel::Error, error), c.enumError);
}

// Names match in any letter case, and a number picks the member by value, as 4 gives BoatSpeed. An
// empty cell gives FishSpeed silently, while an unknown name or a value outside the enumeration
// gives FishSpeed with an error.
INSTANTIATE_TEST_SUITE_P(Cells, BoatEnumCell,
                         ::testing::Values(EnumCellCase{"Capacity", BoatDataType::Capacity, false},
                                           EnumCellCase{"fishingrods", BoatDataType::FishingRods,
                                                        false},
                                           EnumCellCase{"HEALTH", BoatDataType::Health, false},
                                           EnumCellCase{"", BoatDataType::FishSpeed, false},
                                           EnumCellCase{"4", BoatDataType::BoatSpeed, false},
                                           EnumCellCase{"Sail", BoatDataType::FishSpeed, true},
                                           EnumCellCase{"99", BoatDataType::FishSpeed, true},
                                           EnumCellCase{"-1", BoatDataType::FishSpeed, true}));

TEST_F(RowConvert, MissingEnumColumnDropsEveryRow) {
  LogCapture log;
  Load(RefFishFarmData::cacheMap,
       "farm\nIndex\tIconStr\tDesc\tDefaultLv\n1\ta\tb\t1\n2\tc\td\t1\n");
  // A missing number column leaves rows with defaults, but without the enum column no row is kept.
  // Both data lines are reported, 3 and 4, and the table ends with count 0.
  EXPECT_TRUE(RefFishFarmData::cacheMap.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "表\"RefFishFarmData\"：第3行第FishFarmDataType列数据填写错误: "));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "column FishFarmDataType is missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "fishfarmdata表第3行解析错误 字段填写错误或是枚举不存在或是存在空行"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "fishfarmdata表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "LoadTable:<fishfarmdata> end !!! cnt:0"));
}

TEST_F(RowConvert, SameKeyFromDifferentFirstCellsLastWinsInPlaceAndIsReported) {
  LogCapture log;
  Load(RefBotData::cacheMap,
       "bots\nIndex\tBotDataType\tIconStr\tDesc\tDefaultLv\n"
       "7\tCatchers\ta\td\t1\n8\tDelivers\tb\td\t0\n07\tFishingSpeed\tc\td\t2\n");
  ASSERT_EQ(RefBotData::cacheMap.size(), 2u);
  EXPECT_EQ(RefBotData::GetRef(7)->BotDataType, BotDataType::FishingSpeed);
  EXPECT_EQ(RefBotData::cacheMap.begin()->key, 7);  // keeps the place of the row it replaced
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Table botdata line 5: key 7 repeats the key of line 3; the row of "
                           "line 5 replaces it"));
}

TEST_F(RowConvert, ReloadingTheSameTextReplacesRowsWithoutComplaint) {
  std::string text = std::string(kFishHeader) + "101\tFish_A\t4\t8\t6\t1\t8\t6\t0\n";
  // Loaded once before the capture starts. A key left from an earlier load is replaced quietly;
  // only a repeat within one text is reported.
  Load(RefFish::cacheMap, text);
  LogCapture log;
  Load(RefFish::cacheMap, text);
  EXPECT_EQ(RefFish::cacheMap.size(), 1u);
  EXPECT_EQ(log.Count("repeats the key"), 0);
}

TEST_F(RowConvert, UnreadableOrMissingKeyGivesKeyZeroWithAnError) {
  LogCapture log;
  Load(RefFish::cacheMap, std::string(kFishHeader) + "x1\tFish_A\t4\t8\t6\t1\t8\t6\t0\n");
  // The row isn't dropped: an unreadable key becomes 0, like other bad numbers, and the row is
  // stored under it.
  ASSERT_NE(RefFish::cacheMap.Find(0), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "表\"RefFish\"：第3行第AreaID列数据填写错误: x1"));

  // Without this, the row stored under key 0 above could satisfy the next check even if the second
  // load added nothing.
  RefDataMgr::ClearAll();
  Load(RefFish::cacheMap, "fish\nName\tHP\nFish_A\t4\n");
  ASSERT_NE(RefFish::cacheMap.Find(0), nullptr);
  EXPECT_EQ(RefFish::cacheMap.Find(0)->HP, 4);
}

TEST_F(RowConvert, BoolFloatAndListAccessors) {
  // A local table, since no static one exists for RefProbe.
  RefTable<int32_t, RefProbe> probes;
  LogCapture log;
  Load(probes,
       "p\nId\tFlag\tScale\tSteps\n"
       "1\tTRUE\t2.5\t1;2;3\n"
       "2\tfalse\t-0.25\t4\n"
       "3\tyes\t1,5\t5;x;6\n"
       "4\t\t\t\n");
  ASSERT_EQ(probes.size(), 4u);
  EXPECT_TRUE(probes.Find(1)->Flag);
  EXPECT_FLOAT_EQ(probes.Find(1)->Scale, 2.5f);
  EXPECT_EQ(probes.Find(1)->Steps, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(probes.Find(2)->Flag);
  EXPECT_FLOAT_EQ(probes.Find(2)->Scale, -0.25f);
  EXPECT_FALSE(probes.Find(3)->Flag);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "表\"RefProbe\"：第5行第Flag列数据填写错误: yes"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "表\"RefProbe\"：第5行第Scale列数据填写错误: 1,5"));
  // A bad list item is left out and the rest keep their order, so 5;x;6 gives two steps. Two
  // errors follow, one for the item and one quoting the whole cell.
  EXPECT_EQ(probes.Find(3)->Steps, (std::vector<int32_t>{5, 6}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ParseValue type:int, value:x, failed: "));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "字符串转换失败,原字符串为5;x;6"));
  EXPECT_FALSE(probes.Find(4)->Flag);
  // An empty list cell gives an empty list, but unlike an empty number it is logged.
  EXPECT_TRUE(probes.Find(4)->Steps.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "原字符串：为空"));
}

TEST(ParseValue, ConvertsEachKindAndFailsWithNothing) {
  // Surrounding spaces are trimmed before converting, and an empty text counts as 0 and not as a
  // failure.
  EXPECT_EQ(RefBase::ParseValue<int32_t>(" 42 "), 42);
  EXPECT_EQ(RefBase::ParseValue<int32_t>(""), 0);
  // Too large for 32 bits, so this shows that the 64-bit kind isn't read through the smaller one.
  EXPECT_EQ(RefBase::ParseValue<int64_t>("9000000000"), 9000000000LL);
  EXPECT_EQ(RefBase::ParseValue<float>("0"), 0.f);
  EXPECT_EQ(RefBase::ParseValue<bool>("False"), false);
  // Only the outer spaces go; the one between the letters stays.
  EXPECT_EQ(RefBase::ParseValue<std::string>(" a b "), "a b");
  EXPECT_EQ(RefBase::ParseValue<ExtraDataType>("fridge"), ExtraDataType::Fridge);
  EXPECT_EQ(RefDataMgr::ParseValue<int32_t>("7"), 7);
  LogCapture log;
  // Two to the power of 32: cut down to 32 bits it would be 0 and look like a valid value, so it
  // has to come back as nothing.
  EXPECT_FALSE(RefBase::ParseValue<int32_t>("4294967296").has_value());
  EXPECT_FALSE(RefBase::ParseValue<float>("nan").has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ParseValue type:float, value:nan, failed: "));
}
