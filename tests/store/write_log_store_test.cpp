// The side log of store writes: what a crash checker reads to know which values must be there.
#include "platform/store/write_log_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/prefs_command.h"
#include "platform/log/log.h"
#include "platform/store/memory_store.h"
#include "support/temp_dir.h"

namespace {

using engine::MemoryStore;
using engine::WriteLogStore;

// A store whose writes all fail, as a full disk would make them.
class RefusingStore : public MemoryStore {
 public:
  // SetInt and DeleteAll are the calls that refuse; the others are inherited and still work in
  // memory.
  bool SetInt(std::string_view, std::int32_t) override { return false; }
  bool DeleteAll() override { return false; }
};

// Takes over the inner store and hands back the logging one. A failed open is recorded with its
// reason, but the caller must still assert on the pointer before using it.
std::unique_ptr<WriteLogStore> OpenLogged(std::unique_ptr<engine::IStore> inner,
                                          const std::string& path) {
  std::string error;
  auto store = WriteLogStore::Open(std::move(inner), path, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

TEST(WriteLogStoreTest, NotesEachWriteBeforeAndItsOutcomeAfter) {
  TempDir dir;
  const std::string log = dir / "writes.log";
  auto store = OpenLogged(std::make_unique<MemoryStore>(), log);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->SetInt("Grade", 3));
  EXPECT_TRUE(store->SetFloat("LastPosX_101", 12.5f));
  EXPECT_TRUE(store->SetString("Gold", "1.5E+16"));
  EXPECT_TRUE(store->DeleteKey("Grade"));
  EXPECT_TRUE(store->DeleteAll());
  // Fields are separated by tabs: a set carries kind, key and value, a delete only the key, and a
  // delete-all nothing more. The outcome stands on its own line after the write it belongs to. The
  // log is read while the store is still open, so a record has to reach the file by the time its
  // call returns.
  EXPECT_EQ(ReadFile(log),
            "set\tint\tGrade\t3\nok\n"
            "set\tfloat\tLastPosX_101\t12.5\nok\n"
            "set\tstring\tGold\t1.5E+16\nok\n"
            "delete\tGrade\nok\n"
            "delete-all\nok\n");
}

TEST(WriteLogStoreTest, ReadsAndWritesReachTheStoreUnderneath) {
  TempDir dir;
  auto store = OpenLogged(std::make_unique<MemoryStore>(), dir / "writes.log");
  ASSERT_TRUE(store);
  store->SetInt("Grade", 4);
  store->SetFloat("LastPosZ_101", -2.25f);
  store->SetString("CatchFishList_101", "3,5");
  // Reads go through the logging store as well, so they show that each value arrived underneath
  // with its kind.
  EXPECT_EQ(store->GetInt("Grade"), 4);
  EXPECT_EQ(store->GetFloat("LastPosZ_101"), -2.25f);
  EXPECT_EQ(store->GetString("CatchFishList_101"), "3,5");
  EXPECT_TRUE(store->HasKey("Grade"));
  EXPECT_EQ(store->Entries().size(), 3u);
}

TEST(WriteLogStoreTest, AFailedWriteIsNotedAsFailed) {
  TempDir dir;
  const std::string log = dir / "writes.log";
  auto store = OpenLogged(std::make_unique<RefusingStore>(), log);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->SetInt("Grade", 3));
  EXPECT_FALSE(store->DeleteAll());
  // A failed write keeps its record, followed by "failed" in place of "ok", and the caller gets
  // the inner store's false.
  EXPECT_EQ(ReadFile(log), "set\tint\tGrade\t3\nfailed\ndelete-all\nfailed\n");
}

TEST(WriteLogStoreTest, ARefusedNotANumberLeavesNoRecord) {
  TempDir dir;
  const std::string log = dir / "writes.log";
  auto store = OpenLogged(std::make_unique<MemoryStore>(), log);
  ASSERT_TRUE(store);
  engine::LogCapture capture;
  EXPECT_FALSE(store->SetFloat("LastPosX_101", std::nanf("")));
  // NaN is turned down before anything is noted, so there is not even a "failed" line.
  EXPECT_EQ(ReadFile(log), "");
  EXPECT_FALSE(store->HasKey("LastPosX_101"));
}

TEST(WriteLogStoreTest, TabsNewlinesAndBackslashesAreEscaped) {
  TempDir dir;
  const std::string log = dir / "writes.log";
  auto store = OpenLogged(std::make_unique<MemoryStore>(), log);
  ASSERT_TRUE(store);
  store->SetString("a\tb", "line\none\\two");
  // In the file the key's tab is a backslash and a t, the newline a backslash and an n, and the
  // backslash is doubled. Real tabs and newlines therefore only separate fields and records.
  EXPECT_EQ(ReadFile(log), "set\tstring\ta\\tb\tline\\none\\\\two\nok\n");
}

TEST(WriteLogStoreTest, AppendsToALogFromAnEarlierRun) {
  TempDir dir;
  const std::string log = dir / "writes.log";
  // The log already holds a finished record; opening must add after it and not truncate the file.
  WriteFile(log, "set\tint\tGrade\t1\nok\n");
  auto store = OpenLogged(std::make_unique<MemoryStore>(), log);
  ASSERT_TRUE(store);
  store->SetInt("Grade", 2);
  EXPECT_EQ(ReadFile(log), "set\tint\tGrade\t1\nok\nset\tint\tGrade\t2\nok\n");
}

TEST(WriteLogStoreTest, ALogThatCannotBeOpenedIsNamed) {
  TempDir dir;
  std::string error;
  auto store =
      WriteLogStore::Open(std::make_unique<MemoryStore>(), dir / "no/such/folder/w.log", &error);
  EXPECT_FALSE(store);
  EXPECT_NE(error.find("no/such/folder/w.log"), std::string::npos) << error;
}

TEST(WriteLogStoreTest, PrefsSetNotesWhatItWritesInTheKindItKeeps) {
  TempDir dir;
  const std::string log = dir / "writes.log";
  std::ostringstream out, err;
  // The number is logged in the form it is stored in: Gold is a string rounded to 15 significant
  // digits, so 12345678901234567 becomes 1.23456789012346E+16. In the next call, false becomes the
  // int 0.
  EXPECT_EQ(RunPrefsCommand({"set", "Gold", "12345678901234567"}, dir.path(), out, err, log), 0);
  EXPECT_EQ(RunPrefsCommand({"set", "OpenMusic", "false"}, dir.path(), out, err, log), 0);
  // delete-all is run through a context, which carries the confirmation along with the folder and
  // the log path. All three commands append to the same log.
  PrefsContext confirmed;
  confirmed.dataDir = dir.path();
  confirmed.writeLog = log;
  confirmed.yes = true;
  EXPECT_EQ(RunPrefsCommand({"delete-all"}, confirmed, out, err), 0);
  EXPECT_EQ(ReadFile(log),
            "set\tstring\tGold\t1.23456789012346E+16\nok\n"
            "set\tint\tOpenMusic\t0\nok\n"
            "delete-all\nok\n");
}

TEST(WriteLogStoreTest, PrefsWithAnUnopenableLogDoesNothing) {
  TempDir dir;
  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsCommand({"set", "Grade", "2"}, dir.path(), out, err, dir / "none/w.log"), 3);
  EXPECT_NE(err.str().find("Cannot open the write log"), std::string::npos) << err.str();
  // Listing the same folder into a fresh stream shows that the refused command left no Grade
  // behind.
  std::ostringstream listed;
  EXPECT_EQ(RunPrefsCommand({"list"}, dir.path(), listed, err), 0);
  EXPECT_EQ(listed.str(), "");
}

}  // namespace
