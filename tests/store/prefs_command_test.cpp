// "tidecatch prefs": reading and editing saved progress from the command line.
#include "app/prefs_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/local_save.h"
#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"
#include "support/temp_dir.h"

namespace {

// Gathers what one command run produced. The codes expected below are 0 for success, 1 when get
// has no usable value to print, 2 for wrong use or a refused request, and 3 when the data folder
// cannot be made.
struct Result {
  int code;
  std::string out;
  std::string err;
};

// Runs in one test share only the folder dir_, so a value set by one call reaches the next through
// the saved database, as it would between separate runs of the tool.
class PrefsCommandTest : public ::testing::Test {
 protected:
  Result Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = RunPrefsCommand(args, dir_.path(), out, err);
    return {code, out.str(), err.str()};
  }
  std::string List() { return Run({"list"}).out; }
  // Uses the overload that takes a context, for commands that ask first. A null terminal means
  // there is nobody to ask.
  Result Confirmed(std::vector<std::string> args, bool yes, std::istream* terminal) {
    std::ostringstream out, err;
    PrefsContext context;
    context.dataDir = dir_.path();
    context.yes = yes;
    context.terminal = terminal;
    int code = RunPrefsCommand(args, context, out, err);
    return {code, out.str(), err.str()};
  }

  TempDir dir_;
};

TEST_F(PrefsCommandTest, GoldIsKeptInItsFifteenDigitText) {
  // Seventeen digits go in, and the tool rounds them to the same fifteen-digit text that LocalSave
  // writes.
  EXPECT_EQ(Run({"set", "Gold", "12345678901234567"}).code, 0);
  Result got = Run({"get", "Gold"});
  EXPECT_EQ(got.code, 0);
  EXPECT_EQ(got.out, "1.23456789012346E+16\n");

  // And the game reads what the tool wrote.
  auto opened = engine::OpenSqliteStore(dir_ / "progress.db");
  ASSERT_TRUE(opened.store);
  LocalSave::SetStore(opened.store.get());
  EXPECT_EQ(LocalSave::GetDouble(SaveKey::GOLD, 0), 12345678901234600.0);
  // Detached while opened is still alive, so LocalSave is not left pointing at a destroyed store.
  LocalSave::SetStore(nullptr);
}

TEST_F(PrefsCommandTest, EachKeyIsWrittenInItsKind) {
  // kind is the stored type as list prints it, not the catalogue's kind: switches show as int and
  // amounts as string.
  struct Case {
    const char* key;
    const char* input;
    const char* kind;
    const char* shown;
  };
  // Input is brought into its stored form: "TRUE" in any case becomes 1, "false" becomes 0, and an
  // amount of 150000000000000000000 becomes "1.5E+20".
  const Case cases[] = {
      {"Grade", "7", "int", "7"},
      {"Exp", "-20", "int", "-20"},
      {"OpenMusic", "false", "int", "0"},
      {"OpenVibrate", "TRUE", "int", "1"},
      {"Boat_101_Capacity_Lv", "4", "int", "4"},
      {"BoatModelLv_101", "2", "int", "2"},
      {"Farm_101_Income_Lv", "3", "int", "3"},
      {"LastPosX_101", "-2.5", "float", "-2.5"},
      {"LastPosZ_101", "20", "float", "20"},
      {"CatchFishList_101", "3,5,7", "string", "3,5,7"},
      {"FishFarmCoin_101", "150000000000000000000", "string", "1.5E+20"},
      {"Diamond", "0.1", "string", "0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Result set = Run({"set", c.key, c.input});
    EXPECT_EQ(set.code, 0) << set.err;
    Result got = Run({"get", c.key});
    EXPECT_EQ(got.code, 0) << got.err;
    EXPECT_EQ(got.out, std::string(c.shown) + "\n");
    // Looks for one whole row, key, kind and value split by tabs, since the rows of earlier cases
    // are still in the list.
    EXPECT_NE(List().find(std::string(c.key) + "\t" + c.kind + "\t" + c.shown + "\n"),
              std::string::npos);
  }
}

TEST_F(PrefsCommandTest, KeysTheGameNeverReadsAreRefused) {
  // Each fits a pattern of the catalogue, but names a map not in the map table or a kind that
  // is no member of its enumeration.
  for (const char* key : {"Boat_999_Capacity_Lv", "Boat_101_Capcity_Lv", "Extra_101_Capacity_Lv",
                          "Bot_101_Health_Lv", "LastPosX_7", "CatchFishList_-101",
                          "Farm_101_income_Lv"}) {
    SCOPED_TRACE(key);
    // 4 would fit the kind of each of these keys, so the refusal can only come from the key.
    Result r = Run({"set", key, "4"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("not a key the game reads"), std::string::npos) << r.err;
  }
  EXPECT_EQ(List(), "");
  Result keys = Run({"keys"});
  EXPECT_EQ(keys.code, 0);
  // The line breaks on both sides make this match a complete line, not part of a longer key.
  EXPECT_NE(keys.out.find("\nExtra_101_StrongThread_Lv\n"), std::string::npos) << keys.out;
  EXPECT_EQ(keys.out.find("999"), std::string::npos);
}

TEST_F(PrefsCommandTest, ValueThatDoesNotFitItsKeyWritesNothing) {
  // Good values are saved first, so the comparison at the end would reveal a bad one that replaced
  // or removed something.
  ASSERT_EQ(Run({"set", "Grade", "3"}).code, 0);
  ASSERT_EQ(Run({"set", "OpenMusic", "1"}).code, 0);
  ASSERT_EQ(Run({"set", "LastPosX_101", "1"}).code, 0);
  ASSERT_EQ(Run({"set", "Gold", "10"}).code, 0);
  const std::string before = List();
  // 99999999999 does not fit in 32 bits. A switch takes neither 2 nor "yes", positions and amounts
  // must be finite, and an empty text is no number.
  const std::pair<const char*, const char*> bad[] = {
      {"Grade", "abc"},         {"Grade", "1.5"},
      {"Grade", "99999999999"}, {"Grade", ""},
      {"OpenMusic", "2"},       {"OpenMusic", "yes"},
      {"LastPosX_101", "nan"},  {"LastPosX_101", "1,5"},
      {"LastPosX_101", "inf"},  {"Gold", "1e"},
      {"Gold", "inf"},          {"Gold", ""},
      {"Gold", "12 gold"},      {"FishFarmCoin_7", "1e400"},
  };
  for (auto [key, value] : bad) {
    SCOPED_TRACE(std::string(key) + "=" + value);
    Result r = Run({"set", key, value});
    EXPECT_EQ(r.code, 2);
    // The message must both say that nothing changed and name the key, so that a failed edit can
    // be told from a partial one.
    EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(key), std::string::npos) << r.err;
  }
  EXPECT_EQ(List(), before);
}

TEST_F(PrefsCommandTest, UnknownAndAbsentKeys) {
  Result set = Run({"set", "gold", "5"});
  // An unknown key gives 2 when setting but 1 when getting, the same code get uses for a known key
  // that is not saved.
  EXPECT_EQ(set.code, 2);
  EXPECT_NE(set.err.find("not in the key catalogue"), std::string::npos) << set.err;
  EXPECT_EQ(Run({"set", "BestScore", "5"}).code, 2);
  EXPECT_EQ(List(), "");

  Result unknown = Run({"get", "Boat_101_Lv"});
  EXPECT_EQ(unknown.code, 1);
  EXPECT_NE(unknown.err.find("not in the key catalogue"), std::string::npos);

  Result absent = Run({"get", "Grade"});
  EXPECT_EQ(absent.code, 1);
  EXPECT_EQ(absent.out, "");
  EXPECT_NE(absent.err.find("Grade is not saved"), std::string::npos) << absent.err;
}

TEST_F(PrefsCommandTest, GetOfAValueInAnotherKindSaysWhatIsThere) {
  {
    // Written straight to the store, because the set command would convert or refuse these values.
    // The block closes the database before the commands open it.
    auto opened = engine::OpenSqliteStore(dir_ / "progress.db");
    ASSERT_TRUE(opened.store);
    opened.store->SetInt("Gold", 500);
    opened.store->SetString("FishCoin", "lots");
  }
  Result gold = Run({"get", "Gold"});
  EXPECT_EQ(gold.code, 1);
  EXPECT_NE(gold.err.find("is saved as int 500"), std::string::npos) << gold.err;
  Result coins = Run({"get", "FishCoin"});
  EXPECT_EQ(coins.code, 1);
  EXPECT_NE(coins.err.find("\"lots\", which is not a number"), std::string::npos) << coins.err;
}

TEST_F(PrefsCommandTest, ListIsSortedAndDeleteAllEmptiesIt) {
  // Saved out of alphabetical order on purpose, so the sorted output below cannot come from
  // insertion order.
  ASSERT_EQ(Run({"set", "TutorialID", "2"}).code, 0);
  ASSERT_EQ(Run({"set", "CatchFishList_101", "1001"}).code, 0);
  ASSERT_EQ(Run({"set", "Gold", "150"}).code, 0);
  ASSERT_EQ(Run({"set", "LastPosZ_101", "20.5"}).code, 0);
  Result list = Run({"list"});
  EXPECT_EQ(list.code, 0);
  EXPECT_EQ(list.out,
            "CatchFishList_101\tstring\t1001\n"
            "Gold\tstring\t150\n"
            "LastPosZ_101\tfloat\t20.5\n"
            "TutorialID\tint\t2\n");
  // With yes set, no terminal is needed. The count in the reply is the four keys saved above.
  Result cleared = Confirmed({"delete-all"}, true, nullptr);
  EXPECT_EQ(cleared.code, 0);
  EXPECT_EQ(cleared.out, "Deleted 4 saved keys\n");
  EXPECT_EQ(List(), "");
}

TEST_F(PrefsCommandTest, DeleteAllNeedsAYes) {
  struct Case {
    const char* name;
    bool yes;
    const char* typed;  // on the terminal; null for no terminal
    int code;
    bool deleted;
  };
  const Case cases[] = {
      {"no terminal, no --yes", false, nullptr, 2, false},
      {"terminal, answered no", false, "no\n", 2, false},
      {"terminal, nothing typed", false, "", 2, false},
      {"terminal, answered yes", false, "yes\n", 0, true},
      {"--yes", true, nullptr, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saved again for each case, because a case that was confirmed has deleted it. Being the only
    // key, it also makes an empty list mean deleted.
    ASSERT_EQ(Run({"set", "Grade", "4"}).code, 0);
    // An empty text gives a terminal that is already at its end, which must count as no. That
    // differs from the null passed when there is no terminal at all.
    std::istringstream terminal(c.typed ? c.typed : "");
    Result r = Confirmed({"delete-all"}, c.yes, c.typed ? &terminal : nullptr);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(List().empty(), c.deleted);
    // With nobody to ask, the error has to name the flag that would let the command go ahead.
    if (!c.yes && !c.typed) {
      EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
    }
    if (c.typed) {
      EXPECT_NE(r.out.find("Type yes to confirm"), std::string::npos) << r.out;
    }
  }
}

TEST_F(PrefsCommandTest, WrongUseShowsTheUsage) {
  // No command, an unknown one, too few arguments and too many; each must end in the usage text.
  const std::vector<std::vector<std::string>> wrong = {
      {}, {"frobnicate"}, {"get"}, {"set", "Grade"}, {"set", "Grade", "1", "2"}, {"list", "x"}};
  for (const auto& args : wrong) {
    Result r = Run(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Usage: tidecatch prefs"), std::string::npos);
  }
  EXPECT_NE(Run({"frobnicate"}).err.find("Unknown prefs command \"frobnicate\""),
            std::string::npos);
  Result help = Run({"help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, PrefsUsage());
  // Arguments are checked before the store is opened, so neither the mistakes nor help may leave a
  // database behind.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "progress.db")) << "wrong use opens nothing";
}

TEST_F(PrefsCommandTest, DataFolderThatCannotBeMadeIsAnError) {
  WriteFile(dir_ / "file", "x");
  std::ostringstream out, err;
  // Called directly because Run always uses dir_. The parent here is a plain file, so the folder
  // cannot be created, and the error must name the path.
  EXPECT_EQ(RunPrefsCommand({"set", "Grade", "2"}, dir_ / "file/sub", out, err), 3);
  EXPECT_NE(err.str().find(dir_ / "file/sub"), std::string::npos) << err.str();
}

}  // namespace
