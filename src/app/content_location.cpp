#include "app/content_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Every content folder holds the reference tables; the map table is the one no run can do
// without, so its presence is what tells a content folder from any other.
constexpr const char* kTableLookedFor = "refdata/map.tsv";

std::string Problem(const std::string& dir, const std::string& from) {
  std::error_code ec;
  const bool exists = fs::exists(dir, ec);
  // A folder on a path this user may not search is there but cannot be read: say which.
  if (ec && ec != std::errc::no_such_file_or_directory)
    return "content folder \"" + dir + "\" (" + from + ") cannot be read: " + ec.message();
  if (!exists) return "content folder \"" + dir + "\" (" + from + ") does not exist";
  if (!fs::is_directory(dir, ec))
    return "content folder \"" + dir + "\" (" + from + ") is not a folder";
  if (!fs::is_regular_file(fs::path(dir) / kTableLookedFor, ec))
    return "content folder \"" + dir + "\" (" + from + ") holds no tables: " + kTableLookedFor +
           " is missing";
  return {};
}

std::string OwnExecutable() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

ContentLocation Checked(const std::string& dir, const std::string& from) {
  std::string problem = Problem(dir, from);
  if (!problem.empty()) return {{}, problem};
  return {dir, {}};
}

}  // namespace

std::string InstalledContentDir(const std::string& exePath) {
  if (exePath.empty()) return {};
  return (fs::path(exePath).parent_path().parent_path() / "share" / "tidecatch").string();
}

ContentLocation LocateContent(const std::string& fromCommandLine) {
  if (!fromCommandLine.empty()) return Checked(fromCommandLine, "from --content-dir");
  if (const char* env = std::getenv("TIDECATCH_CONTENT_DIR"); env && *env)
    return Checked(env, "from TIDECATCH_CONTENT_DIR");
  if (std::string installed = InstalledContentDir(OwnExecutable());
      !installed.empty() && Problem(installed, "installed").empty())
    return {installed, {}};
  return Checked(TIDECATCH_CONTENT_DIR, "the build's own");
}
