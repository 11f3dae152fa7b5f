// Where saved progress lives, from the environment.
#include "platform/store/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before the change, because setenv may invalidate the pointer getenv
  // returned. A null value clears the variable; an empty string sets it to empty.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty when the variable was not set at all, which the destructor keeps apart from set but
  // empty.
  std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgDataHomeAndCreatesTheFolder) {
  TempDir dir;
  // The temporary path dies at the end of this statement; that is enough because setenv keeps its
  // own copy.
  ScopedEnv xdg("XDG_DATA_HOME", (dir / "data").c_str());
  auto found = engine::DefaultDataDir();
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, dir / "data/tidecatch/");
  EXPECT_TRUE(std::filesystem::is_directory(*found));
  EXPECT_EQ(engine::ProgressDbPath(*found), dir / "data/tidecatch/progress.db");
}

TEST(DataDirTest, FallsBackToHomeWhenXdgIsUnsetEmptyOrRelative) {
  TempDir dir;
  ScopedEnv home("HOME", dir.path().c_str());
  // The cast gives the list one element type. Each pass restores the variable before the next one
  // sets it.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
    ScopedEnv env("XDG_DATA_HOME", xdg);
    auto found = engine::DefaultDataDir();
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, dir / ".local/share/tidecatch/");
    EXPECT_TRUE(std::filesystem::is_directory(*found));
  }
}

TEST(DataDirTest, NoHomeOrUnusableFolderIsAnError) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(engine::DefaultDataDir());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HOME"));
  }
  TempDir dir;
  // A plain file stands where a folder is needed, so nothing can be created beneath it.
  WriteFile(dir / "file", "x");
  ScopedEnv xdg("XDG_DATA_HOME", (dir / "file").c_str());
  engine::LogCapture log;
  EXPECT_FALSE(engine::DefaultDataDir());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, dir / "file/tidecatch"));
}

}  // namespace
