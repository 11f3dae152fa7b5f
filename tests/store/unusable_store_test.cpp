// A store that cannot be opened for any reason but its contents is left exactly as it is: not
// renamed, not replaced, not written. Each case runs the open in a child process, so that it can
// run as an unprivileged user (root reads any file) or with few file descriptors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "platform/store/sqlite_store.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

struct UnusableCase {
  const char* name;
  // Prepares the folder around a sound store at path (the folder is open to every user).
  std::function<void(const std::string& dir, const std::string& path)> prepare;
  bool asOtherUser;    // the open runs as an unprivileged user when the test runs as root
  int fileLimit;       // descriptors the open may use; 0 for no limit
  const char* reason;  // words the error must hold
};

struct ChildResult {
  bool opened = false;
  engine::StoreProblem problem = engine::StoreProblem::None;
  std::string error;
};

ChildResult OpenInChild(const std::string& path, bool asOtherUser, int fileLimit) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (asOtherUser && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(10);
    if (fileLimit > 0) {
      // New descriptors take the lowest free numbers: the limit sits just past the last of
      // the fileLimit free ones.
      rlim_t end = 0;
      for (int free = 0; free < fileLimit; ++end)
        if (fcntl(static_cast<int>(end), F_GETFD) == -1) ++free;
      rlimit limit{end, end};
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(11);
    }
    engine::StoreOpenResult r = engine::OpenSqliteStore(path);
    std::string report = std::string(r.store ? "1" : "0") +
                         static_cast<char>('0' + static_cast<int>(r.problem)) + r.error;
    if (write(fds[1], report.data(), report.size()) < 0) _exit(12);
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) report.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ChildResult r;
  if (report.size() < 2) {
    r.error = "the child ended with status " + std::to_string(status);
    return r;
  }
  r.opened = report[0] == '1';
  r.problem = static_cast<engine::StoreProblem>(report[1] - '0');
  r.error = report.substr(2);
  return r;
}

// Every file in the folder with its bytes and its link target, to show nothing changed.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::error_code ec;
    std::string name = e.path().filename().string();
    if (fs::is_symlink(e.symlink_status(ec)))
      files[name] = "-> " + fs::read_symlink(e.path(), ec).string();
    else if (fs::is_regular_file(e.symlink_status(ec)))
      files[name] = ReadFile(e.path().string());
    else
      files[name] = "(folder)";
  }
  return files;
}

class UnusableStoreTest : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableStoreTest, IsLeftAsItIsAndNamed) {
  const UnusableCase& c = GetParam();
  if (c.asOtherUser && geteuid() != 0 && access("/", W_OK) == 0)
    GTEST_SKIP() << "this user can write anywhere, and cannot become another";
  TempDir dir;
  chmod(dir.path().c_str(), 0777);
  const std::string path = dir / "progress.db";
  {
    auto opened = engine::OpenSqliteStore(path);
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_TRUE(opened.store->SetInt("Grade", 7));
  }
  c.prepare(dir.path(), path);
  const auto before = Snapshot(dir.path());

  ChildResult r = OpenInChild(path, c.asOtherUser, c.fileLimit);
  EXPECT_FALSE(r.opened) << r.error;
  EXPECT_EQ(r.problem, engine::StoreProblem::Unusable) << r.error;
  EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find("damaged"), std::string::npos) << r.error;
  chmod(dir.path().c_str(), 0777);
  EXPECT_EQ(Snapshot(dir.path()), before);
}

void ChmodAll(const std::string& dir, mode_t mode) {
  for (const auto& e : fs::directory_iterator(dir)) chmod(e.path().c_str(), mode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableStoreTest,
    ::testing::Values(
        UnusableCase{"NoPermission",
                     [](const std::string& dir, const std::string&) { ChmodAll(dir, 0000); }, true,
                     0, "Permission denied"},
        UnusableCase{"OwnedByAnotherUser",
                     [](const std::string& dir, const std::string&) { ChmodAll(dir, 0600); }, true,
                     0, "Permission denied"},
        UnusableCase{"ReadOnlyFile",
                     [](const std::string& dir, const std::string&) { ChmodAll(dir, 0444); }, true,
                     0, "read-only"},
        UnusableCase{"ReadOnlyFolder",
                     [](const std::string& dir, const std::string&) {
                       fs::remove(dir + "/progress.db-wal");
                       fs::remove(dir + "/progress.db-shm");
                       ChmodAll(dir, 0666);
                       chmod(dir.c_str(), 0555);
                     },
                     true, 0, "read-only"},
        UnusableCase{"DanglingLink",
                     [](const std::string& dir, const std::string& path) {
                       fs::rename(path, dir + "/elsewhere.db");
                       fs::create_symlink("/nonexistent-drive/tidecatch/progress.db", path);
                     },
                     false, 0, "a link to /nonexistent-drive/tidecatch/progress.db"},
        UnusableCase{"TooFewFileDescriptors", [](const std::string&, const std::string&) {}, false,
                     1, "Too many open files"},
        UnusableCase{"AFolderInItsPlace",
                     [](const std::string& dir, const std::string& path) {
                       fs::rename(path, dir + "/elsewhere.db");
                       fs::create_directory(path);
                     },
                     false, 0, "unable to open"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program in the middle of a write transaction: the open waits its while, then says so.
TEST(UnusableStoreBusyTest, AStoreAnotherProgramIsWritingIsLeftAlone) {
  TempDir dir;
  const std::string path = dir / "progress.db";
  {
    auto opened = engine::OpenSqliteStore(path);
    ASSERT_TRUE(opened.store && opened.store->SetInt("Grade", 7));
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE prefs SET value = 8", nullptr, nullptr, nullptr),
      SQLITE_OK);
  ChildResult r = OpenInChild(path, false, 0);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(r.problem, engine::StoreProblem::Unusable);
  EXPECT_NE(r.error.find("database is locked"), std::string::npos) << r.error;
  auto reopened = engine::OpenSqliteStore(path);
  ASSERT_TRUE(reopened.store);
  EXPECT_EQ(reopened.store->GetInt("Grade"), 7);
}

}  // namespace
