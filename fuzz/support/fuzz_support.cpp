/*
 * Hands targets their input as views into the caller's buffer, so the text and its pieces stay
 * valid only while that buffer does. A failed check prints its place and ends the process.
 */
#include "support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log/log.h"

namespace fuzz {

void QuietLogs() {
  static const bool once = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)once;
}

std::string_view AsText(const uint8_t* data, size_t size) {
  return size == 0 ? std::string_view()
                   : std::string_view(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    // The rest after the last separator is a piece too, so n separators give n + 1 pieces: "a,,b"
    // split at commas gives "a", "" and "b", and empty text gives one empty piece.
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string FuzzDir() {
  return TIDECATCH_FUZZ_DIR;
}

void Fail(const char* file, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
