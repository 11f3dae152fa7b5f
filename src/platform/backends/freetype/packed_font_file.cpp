#include <filesystem>
#include <system_error>

#include "font_file.h"

namespace engine {

const char* const kFontFinder = "the page's font folder";

// The page packs Debian's font files under /fonts, each named as its family without spaces
// ("DejaVu Sans" is /fonts/DejaVuSans.ttf).
std::string FindFontFile(const std::string& family) {
  std::string name;
  for (char c : family)
    if (c != ' ') name += c;
  std::string path = "/fonts/" + name + ".ttf";
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

}  // namespace engine
