// The game's facade over the store: defaults, booleans, amounts kept as text, the key catalogue.
#include "core/local_save.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/log/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "support/temp_dir.h"

namespace {

// LocalSave holds one store for the whole process, so each test installs its own and takes it out
// again before store_ is destroyed. Tests also use store_ directly, to see what the facade really
// wrote or to plant values it would not write itself.
class LocalSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalSave::SetStore(&store_);
  }
  void TearDown() override {
    LocalSave::SetStore(nullptr);
  }
  engine::MemoryStore store_;
};

TEST_F(LocalSaveTest, FirstRunGivesTheCatalogueDefaults) {
  // The default is passed by the caller on every read. For a key that was never saved it comes
  // straight back, and the store stays empty.
  EXPECT_EQ(LocalSave::GetInt(SaveKey::GRADE, 1), 1);
  EXPECT_EQ(LocalSave::GetInt(SaveKey::EXP, 0), 0);
  EXPECT_EQ(LocalSave::GetDouble(SaveKey::GOLD, 0), 0);
  EXPECT_EQ(LocalSave::GetDouble(SaveKey::FISH_COIN_KEY, 0), 0);
  EXPECT_EQ(LocalSave::GetInt(SaveKey::CUR_MAP_ID, 101), 101);
  EXPECT_EQ(LocalSave::GetInt(SaveKey::TUTORIAL_ID, 0), 0);
  EXPECT_TRUE(LocalSave::GetBool(SaveKey::OPEN_MUSIC, true));
  EXPECT_TRUE(LocalSave::GetBool(SaveKey::OPEN_VIBRATE, true));
  EXPECT_EQ(LocalSave::GetInt(SaveKey::Fill(SaveKey::BOAT_LV, 101, "Capacity"), 1), 1);
  EXPECT_EQ(LocalSave::GetInt(SaveKey::Fill(SaveKey::EXTRA_LV, 101, "Fridge"), 0), 0);
  EXPECT_EQ(LocalSave::GetInt(SaveKey::PerMap(SaveKey::BOAT_MODEL_LV, 101), 1), 1);
  EXPECT_EQ(LocalSave::GetFloat(SaveKey::PerMap(SaveKey::LAST_POS_X, 101), -2), -2);
  EXPECT_EQ(LocalSave::GetFloat(SaveKey::PerMap(SaveKey::LAST_POS_Z, 101), 20), 20);
  EXPECT_EQ(LocalSave::GetString(SaveKey::PerMap(SaveKey::CATCH_FISH_LIST, 101), ""), "");
  EXPECT_FALSE(LocalSave::HasKey(SaveKey::GOLD));
  EXPECT_TRUE(store_.Entries().empty()) << "reading must not write defaults";
}

TEST_F(LocalSaveTest, ValuesReadBackAndDeleteAllForgetsThem) {
  LocalSave::SetInt(SaveKey::GRADE, 4);
  LocalSave::SetFloat("LastPosX_101", 12.5f);
  LocalSave::SetString("CatchFishList_101", "1001");
  EXPECT_EQ(LocalSave::GetInt(SaveKey::GRADE, 1), 4);
  EXPECT_EQ(LocalSave::GetFloat("LastPosX_101", -2), 12.5f);
  EXPECT_EQ(LocalSave::GetString("CatchFishList_101", ""), "1001");
  EXPECT_TRUE(LocalSave::HasKey(SaveKey::GRADE));
  LocalSave::DeleteAll();
  EXPECT_FALSE(LocalSave::HasKey(SaveKey::GRADE));
  EXPECT_EQ(LocalSave::GetInt(SaveKey::GRADE, 1), 1);
}

TEST_F(LocalSaveTest, BooleansAreTheIntegersOneAndZero) {
  LocalSave::SetBool("OpenMusic", false);
  EXPECT_FALSE(LocalSave::GetBool("OpenMusic", true));
  EXPECT_EQ(store_.GetInt("OpenMusic"), 0);
  LocalSave::SetBool("OpenMusic", true);
  EXPECT_TRUE(LocalSave::GetBool("OpenMusic", false));
  EXPECT_EQ(store_.GetInt("OpenMusic"), 1);

  // Only 1 reads as true. The default here is true, so getting false shows that the stored 2 was
  // used and not treated as missing.
  store_.SetInt("OpenVibrate", 2);
  EXPECT_FALSE(LocalSave::GetBool("OpenVibrate", true));
  store_.SetInt("OpenVibrate", -1);
  EXPECT_FALSE(LocalSave::GetBool("OpenVibrate", true));
}

// The stored kind decides, and nothing is converted: the string "5" is not read as a grade, and
// the integer 500 is not read as gold because amounts are kept as text.
TEST_F(LocalSaveTest, ValueOfAnotherKindGivesTheDefault) {
  store_.SetString("Grade", "5");
  store_.SetInt("Gold", 500);
  store_.SetFloat("CatchFishList_101", 1.0f);
  store_.SetString("OpenMusic", "0");
  engine::LogCapture log;
  EXPECT_EQ(LocalSave::GetInt("Grade", 1), 1);
  EXPECT_EQ(LocalSave::GetDouble("Gold", 0), 0);
  EXPECT_EQ(LocalSave::GetString("CatchFishList_101", ""), "");
  EXPECT_EQ(LocalSave::GetFloat("Grade", -2), -2);
  EXPECT_TRUE(LocalSave::GetBool("OpenMusic", true));
  // A value of the wrong kind is passed over silently, unlike an amount whose text is not a
  // number, which logs a warning.
  EXPECT_TRUE(log.Lines().empty());
}

// The value read back has its own field because the text holds fifteen significant digits, fewer
// than some doubles need.
struct TextCase {
  double value;
  const char* text;
  double readBack;
};

TEST_F(LocalSaveTest, DoubleTextKeepsFifteenDigits) {
  // Rounding comes first: 0.1 + 0.2 is slightly above 0.3 as a double, and fifteen digits give
  // "0.3". Plain notation lasts up to fifteen whole digits, so 999999999999999 stays plain while
  // 1e15 becomes "1E+15". On the small side 0.0001 is plain and 0.00001 becomes "1E-05". Exponents
  // carry a sign and at least two digits, and negative zero loses its sign.
  const TextCase cases[] = {
      {0, "0", 0},
      {-0.0, "0", 0},
      {0.1, "0.1", 0.1},
      {123.5, "123.5", 123.5},
      {-250.75, "-250.75", -250.75},
      {1.0 / 3, "0.333333333333333", 0.333333333333333},
      {0.1 + 0.2, "0.3", 0.3},
      {0.0001, "0.0001", 0.0001},
      {0.00001, "1E-05", 0.00001},
      {1.5e-7, "1.5E-07", 1.5e-7},
      {999999999999999, "999999999999999", 999999999999999},
      {123456789012345.6, "123456789012346", 123456789012346},
      {1e15, "1E+15", 1e15},
      {12345678901234567.0, "1.23456789012346E+16", 12345678901234600.0},
      {1.5e20, "1.5E+20", 1.5e20},
      {-1.5e20, "-1.5E+20", -1.5e20},
      {1e100, "1E+100", 1e100},
      // Rounds past the largest double, so it reads back as the largest double.
      {std::numeric_limits<double>::max(), "1.79769313486232E+308",
       std::numeric_limits<double>::max()},
      {-std::numeric_limits<double>::max(), "-1.79769313486232E+308",
       -std::numeric_limits<double>::max()},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324", 4.94065645841247e-324},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LocalSave::DoubleToText(c.value), c.text);
    EXPECT_EQ(LocalSave::TextToDouble(c.text), c.readBack);
    // The same case again through the store, to show that saving uses this very text. The default
    // of -1 matches none of the expected values, so a failed read cannot pass.
    LocalSave::SetDouble("Gold", c.value);
    EXPECT_EQ(store_.GetString("Gold"), c.text);
    EXPECT_EQ(LocalSave::GetDouble("Gold", -1), c.readBack);
  }
}

TEST_F(LocalSaveTest, TextToDoubleTakesOnlyNumbers) {
  // The second column is how the parsed number is written again, so "1e5" comes back as "100000"
  // and "2.5E-03" as "0.0025".
  const char* accepted[][2] = {{"42", "42"},
                               {"-3.25", "-3.25"},
                               {"1e5", "100000"},
                               {"1.5E+20", "1.5E+20"},
                               {"2.5E-03", "0.0025"}};
  for (auto [text, same] : accepted) {
    SCOPED_TRACE(text);
    auto v = LocalSave::TextToDouble(text);
    ASSERT_TRUE(v);
    EXPECT_EQ(LocalSave::DoubleToText(*v), same);
  }
  // The whole text must be a finite number: no spaces, trailing letters, decimal comma, hex or
  // named values. "1.8E+308" is too large and refused, although the slightly too large
  // "1.79769313486232E+308" is accepted because saving the largest double produces it. "1E-400" is
  // refused instead of becoming zero.
  for (const char* text : {"",         "abc",   "1e",       "1E+",    "12abc", " 1",  "1 ",
                           "1,5",      "0x10",  "--1",      "nan",    "NaN",   "inf", "-inf",
                           "Infinity", "1e400", "1.8E+308", "1E-400", "+",     "-",   "."}) {
    EXPECT_FALSE(LocalSave::TextToDouble(text)) << '"' << text << '"';
  }
}

TEST_F(LocalSaveTest, AmountThatIsNotANumberWarnsAndGivesTheDefault) {
  store_.SetString("Gold", "12abc");
  engine::LogCapture log;
  // The default of 7 cannot be mistaken for the 12 at the start of the text, so this also shows
  // that no leading part is used.
  EXPECT_EQ(LocalSave::GetDouble("Gold", 7), 7);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_NE(log.Lines()[0].text.find("\"Gold\""), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("\"12abc\""), std::string::npos);
  EXPECT_EQ(store_.GetString("Gold"), "12abc") << "reading leaves the value to the owner";
}

TEST_F(LocalSaveTest, AmountThatCannotBeReadBackIsNotSaved) {
  LocalSave::SetDouble("Gold", 150);
  // None of these has a text that TextToDouble would accept, so saving one would lose the amount.
  // SetDouble logs an error and leaves the earlier 150 in place.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    // A new capture each pass, so every refused value has to log its own error.
    engine::LogCapture log;
    LocalSave::SetDouble("Gold", bad);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Gold\""));
    EXPECT_EQ(LocalSave::GetDouble("Gold", 0), 150);
  }
}

TEST_F(LocalSaveTest, WithoutAStoreReportsOnceAndActsEmpty) {
  LocalSave::SetStore(nullptr);
  engine::LogCapture log;
  LocalSave::SetInt("Grade", 5);
  LocalSave::SetDouble("Gold", 5);
  EXPECT_EQ(LocalSave::GetInt("Grade", 1), 1);
  EXPECT_EQ(LocalSave::GetDouble("Gold", 0), 0);
  EXPECT_FALSE(LocalSave::HasKey("Grade"));
  LocalSave::DeleteAll();
  // Six calls ran without a store, yet only one line may appear.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no preference store"));
  // The fixture's store still exists but is detached, so the writes above must not have reached
  // it.
  EXPECT_TRUE(store_.Entries().empty());
}

TEST(LocalSaveSqlite, RoundedGoldSurvivesARestart) {
  TempDir dir;
  {
    auto opened = engine::OpenSqliteStore(dir / "progress.db");
    ASSERT_TRUE(opened.store);
    LocalSave::SetStore(opened.store.get());
    LocalSave::SetDouble(SaveKey::GOLD, 12345678901234567.0);
    LocalSave::SetBool(SaveKey::OPEN_MUSIC, false);
    // Detached before the block ends, since LocalSave would otherwise point at a store that opened
    // has destroyed. Leaving the block also closes the database, so the next open reads from disk.
    LocalSave::SetStore(nullptr);
  }
  auto opened = engine::OpenSqliteStore(dir / "progress.db");
  ASSERT_TRUE(opened.store);
  LocalSave::SetStore(opened.store.get());
  // An amount can be read as a string because that is its stored kind. Fifteen digits turn
  // 12345678901234567 into 12345678901234600.
  EXPECT_EQ(LocalSave::GetString(SaveKey::GOLD, ""), "1.23456789012346E+16");
  EXPECT_EQ(LocalSave::GetDouble(SaveKey::GOLD, 0), 12345678901234600.0);
  EXPECT_FALSE(LocalSave::GetBool(SaveKey::OPEN_MUSIC, true));
  LocalSave::SetStore(nullptr);
}

TEST(SaveKeyTest, PatternsFillWithMapIdAndMemberName) {
  EXPECT_EQ(SaveKey::Fill(SaveKey::BOAT_LV, 101, "Capacity"), "Boat_101_Capacity_Lv");
  EXPECT_EQ(SaveKey::Fill(SaveKey::FARM_LV, 7, "Income"), "Farm_7_Income_Lv");
  // {0} takes the map id and {1} the name, in any order, and a placeholder that occurs twice is
  // filled both times.
  EXPECT_EQ(SaveKey::Fill("{1}-{0}-{1}", 3, "X"), "X-3-X");
  EXPECT_EQ(SaveKey::PerMap(SaveKey::CATCH_FISH_LIST, 101), "CatchFishList_101");
  EXPECT_EQ(SaveKey::PerMap(SaveKey::LAST_POS_Z, 102), "LastPosZ_102");
}

TEST(SaveKeyTest, CatalogueKnowsEveryKeyKind) {
  using K = SaveKey::SaveKind;
  // Keys with a map id or member name are recognised by their pattern, the others by their full
  // name. Amounts count as DoubleText, not as plain strings.
  const std::pair<const char*, K> known[] = {
      {"Gold", K::DoubleText},
      {"FishCoin", K::DoubleText},
      {"Diamond", K::DoubleText},
      {"FishFarmCoin_101", K::DoubleText},
      {"Grade", K::Int},
      {"Exp", K::Int},
      {"CurMapID", K::Int},
      {"TutorialID", K::Int},
      {"Boat_101_Capacity_Lv", K::Int},
      {"Extra_102_Fridge_Lv", K::Int},
      {"Bot_101_Catchers_Lv", K::Int},
      {"Farm_101_Income_Lv", K::Int},
      {"BoatModelLv_101", K::Int},
      {"OpenMusic", K::Bool},
      {"OpenVibrate", K::Bool},
      {"LastPosX_101", K::Float},
      {"LastPosZ_101", K::Float},
      {"CatchFishList_101", K::String},
  };
  for (auto [key, kind] : known) {
    EXPECT_EQ(SaveKey::KindOf(key), kind) << key;
  }
  // Near misses: wrong case, a trailing space, an empty or non-numeric map id, a missing suffix,
  // an underscore inside the member name, something after the id. The match must cover the whole
  // key.
  for (const char* key :
       {"gold", "Gold ", "BestScore", "SignInDay", "Boat_101_Lv", "Boat__Capacity_Lv",
        "Boat_abc_Capacity_Lv", "Boat_101_Capacity", "Boat_101_Cap_ac_Lv", "LastPosX_",
        "LastPosX_1a", "CatchFishList", "FishFarmCoin_101_", ""}) {
    EXPECT_FALSE(SaveKey::KindOf(key)) << '"' << key << '"';
  }
}

}  // namespace
