/*
 * Turns resource paths into files under one process-wide root. LoadText goes through Resolve, and
 * Resolve through IsSafePath, so a refused path never reaches the file system. A refused or
 * unmatched path comes back as nullopt.
 */
#include "platform/resources/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string& RootRef() {
  static std::string root = ".";
  return root;
}
constexpr const char* kEndings[] = {"", ".tsv", ".txt", ".json", ".png", ".wav", ".anim"};
}  // namespace

void Resources::SetRoot(std::string root) {
  RootRef() = std::move(root);
}
const std::string& Resources::Root() {
  return RootRef();
}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  size_t start = 0;
  // Checks one step at a time: "a/../b" gives "a", then "..", which is refused, while a name such
  // as "a..b" passes.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view step = path.substr(start, end - start);
    if (step == "..") return false;
    if (step.find('\\') != std::string_view::npos) return false;
    start = end + 1;
  }
  return path.find('\0') == std::string_view::npos;
}

std::optional<std::string> Resources::Resolve(std::string_view path) {
  if (!IsSafePath(path)) return std::nullopt;
  namespace fs = std::filesystem;
  // Order decides ties: the exact name wins, then .tsv before .txt, and so on. The error_code
  // overload makes a failed lookup count as no match instead of throwing.
  for (const char* ending : kEndings) {
    fs::path p = fs::path(RootRef()) / (std::string(path) + ending);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Resolve(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace engine
