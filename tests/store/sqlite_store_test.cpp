// The on-disk store: reopening, damaged files, folders it cannot use.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <regex>

#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using engine::OpenSqliteStore;

// Reaches the file through a plain SQLite connection, past the store, so a test can plant content
// the store would not write itself. An ASSERT needs a void function and returns only from this
// one, so a caller that depends on the SQL has to check for the failure itself.
void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before SQLite's buffer is freed, and the connection is closed before the
  // result is asserted, so a failing statement still releases both.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

class SqliteStoreTest : public ::testing::Test {
 protected:

  // Files in the folder other than the store itself and its log and index.
  std::vector<std::string> MovedAside() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_.path())) {
      std::string name = e.path().filename().string();
      // Matching on this part of the name leaves out progress.db, progress.db-wal and
      // progress.db-shm.
      if (name.find(".damaged-") != std::string::npos) out.push_back(e.path().string());
    }
    // directory_iterator gives no fixed order, so sorting keeps the result the same from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
  }

  // Must stay above path_: members are initialized in declaration order, and path_ is built from
  // this folder.
  TempDir dir_;
  std::string path_ = dir_ / "progress.db";
};

TEST_F(SqliteStoreTest, ReopenedStoreSeesEveryWrite) {
  {
    // The inner block ends the first store's life, so the values checked below come from the file
    // and not from a live object.
    auto opened = OpenSqliteStore(path_);
    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_TRUE(fs::exists(path_));
    ASSERT_TRUE(opened.store->SetInt("Grade", 3));
    ASSERT_TRUE(opened.store->SetFloat("LastPosX_101", -2.25f));
    ASSERT_TRUE(opened.store->SetString("Gold", "1.23456789012346E+16"));
    ASSERT_TRUE(opened.store->SetInt("gone", 1));
    ASSERT_TRUE(opened.store->DeleteKey("gone"));
  }
  engine::LogCapture log;
  auto reopened = OpenSqliteStore(path_);
  ASSERT_TRUE(reopened.store) << reopened.error;
  EXPECT_EQ(reopened.store->GetInt("Grade"), 3);
  EXPECT_EQ(reopened.store->GetFloat("LastPosX_101"), -2.25f);
  EXPECT_EQ(reopened.store->GetString("Gold"), "1.23456789012346E+16");
  EXPECT_FALSE(reopened.store->HasKey("gone"));
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteStoreTest, UsesWriteAheadLogAndOneRowTable) {
  auto opened = OpenSqliteStore(path_);
  ASSERT_TRUE(opened.store);
  ASSERT_TRUE(opened.store->SetInt("a", 1));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  // Returns the first column of the first row, or an empty string when the statement fails or
  // finds no row, so a broken query shows up as a mismatch. The text is copied before
  // sqlite3_finalize, which invalidates SQLite's pointer.
  auto single = [&](const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
  };
  EXPECT_EQ(single("PRAGMA journal_mode"), "wal");
  // SQLite reports wr as 1 for a table declared WITHOUT ROWID.
  EXPECT_EQ(single("SELECT wr FROM pragma_table_list WHERE name = 'prefs'"), "1");
  EXPECT_EQ(single("SELECT kind || '=' || value FROM prefs WHERE key = 'a'"), "int=1");
  sqlite3_close(db);
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. The cast keeps
// the low eight bits of each generated number.
std::string RandomBytes(size_t n) {
  std::mt19937 gen(1234);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(gen());
  return out;
}

struct DamageCase {
  const char* name;
  // Leaves a damaged store at the path; returns the bytes that must survive aside.
  std::function<std::string(const std::string&)> damage;
};

// SqliteStoreTest is a plain fixture, so the parameter interface is added beside it to make
// GetParam available.
class SqliteDamageTest : public SqliteStoreTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqliteDamageTest, IsMovedAsideAndAFreshStoreOpens) {
  std::string original = GetParam().damage(path_);
  // A failed ASSERT inside RunSql ends only RunSql; this check stops the test from going on with a
  // file that was never prepared.
  ASSERT_FALSE(HasFatalFailure());

  // Capturing starts after the damage is done, because some cases open a store themselves while
  // preparing the file.
  engine::LogCapture log;
  auto opened = OpenSqliteStore(path_);
  ASSERT_TRUE(opened.store) << opened.error;
  EXPECT_TRUE(opened.store->Entries().empty());
  ASSERT_TRUE(opened.store->SetInt("Grade", 2));
  EXPECT_EQ(opened.store->GetInt("Grade"), 2);

  auto aside = MovedAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::regex_match(fs::path(aside[0]).filename().string(),
                               std::regex(R"(progress\.db\.damaged-\d{8}-\d{6})")))
      << aside[0];
  // Comparing whole contents shows that the file was set aside unchanged, with no attempt to mend
  // it first.
  EXPECT_EQ(ReadFile(aside[0]), original);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path_ + " is damaged"));
  EXPECT_TRUE(log.Contains(aside[0]));

  // The fresh store is a sound one: it opens again without complaint.
  opened.store.reset();
  engine::LogCapture again;
  auto reopened = OpenSqliteStore(path_);
  ASSERT_TRUE(reopened.store);
  EXPECT_EQ(reopened.store->GetInt("Grade"), 2);
  EXPECT_TRUE(again.Lines().empty());
}

// Writes 400 values of 100 characters, about 40,000 bytes, so the file spans many pages. The store
// is closed before the file is read: in write-ahead mode recent pages may still sit in the -wal
// file, and closing the last connection moves them into the main one.
std::string FillStore(const std::string& path) {
  auto opened = OpenSqliteStore(path);
  for (int i = 0; i < 400; ++i)
    opened.store->SetString("CatchFishList_" + std::to_string(i), std::string(100, 'x'));
  opened.store.reset();
  return ReadFile(path);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, SqliteDamageTest,
    ::testing::Values(DamageCase{"RandomBytes",
                                 [](const std::string& path) {
                                   WriteFile(path, RandomBytes(8192));
                                   return ReadFile(path);
                                 }},
                      DamageCase{"ShortGarbage",
                                 [](const std::string& path) {
                                   WriteFile(path, "not a database");
                                   return ReadFile(path);
                                 }},
                      DamageCase{"TruncatedDatabase",
                                 [](const std::string& path) {
                                   std::string full = FillStore(path);
                                   // The half that is kept must still hold more than the header.
                                   // Above 16384 bytes, it is at least 8192 bytes long.
                                   EXPECT_GT(full.size(), 16384u);
                                   WriteFile(path, full.substr(0, full.size() / 2));
                                   return ReadFile(path);
                                 }},
                      DamageCase{"OverwrittenPages",
                                 [](const std::string& path) {
                                   std::string bytes = FillStore(path);
                                   std::string noise = RandomBytes(4096);
                                   // The first 4096 bytes, with SQLite's 100-byte header, stay
                                   // intact, so the file still looks like a database and the
                                   // damage lies deeper. The noise replaces an equal number of
                                   // bytes, so the length does not change.
                                   bytes.replace(4096, noise.size(), noise);
                                   WriteFile(path, bytes);
                                   return bytes;
                                 }},
                      DamageCase{"ForeignDatabase",
                                 [](const std::string& path) {
                                   // This is a sound SQLite file, but it has no prefs table.
                                   // Content that is not the store's own counts as damage too.
                                   RunSql(path,
                                          "CREATE TABLE scores (name TEXT, points INTEGER);"
                                          "INSERT INTO scores VALUES ('a', 1);");
                                   return ReadFile(path);
                                 }},
                      DamageCase{"PrefsTableOfAnotherShape",
                                 [](const std::string& path) {
                                   // The table has the right name but lacks the kind column, so
                                   // finding a table called prefs is not enough.
                                   RunSql(path,
                                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);");
                                   return ReadFile(path);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, EmptyFileIsAFreshStore) {
  // SQLite takes a zero-length file as a new, empty database, so there is nothing to set aside.
  WriteFile(path_, "");
  engine::LogCapture log;
  auto opened = OpenSqliteStore(path_);
  ASSERT_TRUE(opened.store) << opened.error;
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteStoreTest, DamagedTwiceInOneSecondKeepsBothCopies) {
  WriteFile(path_, "first damaged copy");
  // The temporary result dies at the end of this statement, so the store is closed before its file
  // is overwritten below.
  ASSERT_TRUE(OpenSqliteStore(path_).store);
  WriteFile(path_, "second damaged copy");
  // A log or index left by the fresh store must not be paired with the second damaged file. remove
  // does not throw when the file is already gone.
  fs::remove(path_ + "-wal");
  fs::remove(path_ + "-shm");
  ASSERT_TRUE(OpenSqliteStore(path_).store);
  auto aside = MovedAside();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents{ReadFile(aside[0]), ReadFile(aside[1])};
  // The contents are sorted because the order of the two names need not match the order in which
  // the copies were damaged.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged copy", "second damaged copy"}));
}

TEST_F(SqliteStoreTest, FolderThatCannotHoldTheStoreIsAnError) {
  // A regular file stands where the folder should be, so the path cannot be created even by a
  // privileged user.
  WriteFile(dir_ / "not-a-folder", "x");
  std::string path = dir_ / "not-a-folder/progress.db";
  auto opened = OpenSqliteStore(path);
  EXPECT_FALSE(opened.store);
  EXPECT_NE(opened.error.find(path), std::string::npos) << opened.error;
  EXPECT_EQ(ReadFile(dir_ / "not-a-folder"), "x");
}

TEST_F(SqliteStoreTest, ValueNotMatchingItsKindReadsAsNothing) {
  ASSERT_TRUE(OpenSqliteStore(path_).store);
  // One row claims to be an int but holds a word; the sound row beside it shows that a bad value
  // does not spoil its neighbours.
  RunSql(path_, "INSERT INTO prefs VALUES ('Grade', 'int', 'seven'), ('Exp', 'int', 5);");
  engine::LogCapture log;
  auto opened = OpenSqliteStore(path_);
  ASSERT_TRUE(opened.store);
  EXPECT_FALSE(opened.store->GetInt("Grade"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Grade\""));
  EXPECT_EQ(opened.store->GetInt("Exp"), 5);
  // The mismatched row is left out of the listing as well, not shown with its raw text.
  EXPECT_EQ(opened.store->Entries(),
            (std::vector<engine::StoreEntry>{{"Exp", engine::StoreKind::Int, "5"}}));
  // Writing the key again repairs it.
  ASSERT_TRUE(opened.store->SetInt("Grade", 7));
  EXPECT_EQ(opened.store->GetInt("Grade"), 7);
}

}  // namespace
