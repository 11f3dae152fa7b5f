/*
 * Picks the data folder from the environment, creates it and builds the database path inside it.
 * Failures are logged here, so callers only test the result.
 */
#include "platform/store/data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// The XDG rules ignore unset, empty and relative values.
std::optional<fs::path> AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path p(value);
  if (!p.is_absolute()) return std::nullopt;
  return p;
}
}  // namespace

bool EnsureDataDir(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The second test catches a path that exists but is not a folder, when ec carries no error.
  if (ec || !fs::is_directory(dir)) {
    Log::Error("Cannot create the data folder " + dir + ": " +
               (ec ? ec.message() : std::string("not a folder")));
    return false;
  }
  return true;
}

std::optional<std::string> DefaultDataDir() {
  fs::path base;
  // A relative XDG_DATA_HOME counts as unset and falls through to HOME.
  if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) {
    base = *xdg;
  } else if (auto home = AbsoluteEnv("HOME")) {
    base = *home / ".local" / "share";
  } else {
    Log::Error("Cannot find the data folder: neither XDG_DATA_HOME nor HOME is set");
    return std::nullopt;
  }
  // The result ends in a slash: a base of /data gives /data/tidecatch/.
  std::string dir = (base / "tidecatch").string() + "/";
  if (!EnsureDataDir(dir)) return std::nullopt;
  return dir;
}

std::string ProgressDbPath(const std::string& dir) {
  return (fs::path(dir) / kProgressFileName).string();
}

}  // namespace engine
