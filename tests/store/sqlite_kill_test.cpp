// A writer killed at any moment loses no write that had returned, and leaves a sound store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <random>

#include "platform/log/log.h"
#include "platform/store/sqlite_store.h"
#include "support/temp_dir.h"

namespace {

// The child writes keys 0, 1, 2, ... of its round and reports each write once it has returned;
// it only ever ends by the parent's kill.
[[noreturn]] void RunWriter(const std::string& path, int round, int reportFd) {
  auto opened = engine::OpenSqliteStore(path);
  if (!opened.store) _exit(3);
  for (std::int32_t i = 0;; ++i) {
    std::string key = "r" + std::to_string(round) + "_" + std::to_string(i);
    if (!opened.store->SetInt(key, i) || !opened.store->SetInt("counter", round * 1000000 + i))
      _exit(4);
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(5);
  }
}

TEST(SqliteKillTest, EveryReturnedWriteSurvivesKillNine) {
  TempDir dir;
  const std::string path = dir / "progress.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 gen(seed);
  std::map<std::string, std::int32_t> confirmed;

  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(path, round, fds[1]);
    }
    close(fds[1]);

    const int killAfter = std::uniform_int_distribution<int>(1, 150)(gen);
    std::int32_t last = -1;
    std::int32_t reported;
    bool killed = false;
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) {
      confirmed["r" + std::to_string(round) + "_" + std::to_string(reported)] = reported;
      last = reported;
      if (!killed && reported + 1 >= killAfter) {
        usleep(std::uniform_int_distribution<int>(0, 3000)(gen));
        kill(pid, SIGKILL);
        killed = true;
      }
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself with status " << status;
    ASSERT_GE(last, 0);

    engine::LogCapture log;
    auto reopened = engine::OpenSqliteStore(path);
    ASSERT_TRUE(reopened.store) << reopened.error;
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    for (const auto& [key, value] : confirmed) {
      ASSERT_EQ(reopened.store->GetInt(key), value) << key;
    }
    // The write in flight at the kill may or may not have landed, never anything past it.
    auto counter = reopened.store->GetInt("counter");
    ASSERT_TRUE(counter);
    EXPECT_GE(*counter, round * 1000000 + last);
    EXPECT_LE(*counter, round * 1000000 + last + 1);
  }
}

}  // namespace
