// Test output stays readable: the game's log goes only to captures unless TIDECATCH_TEST_LOG is
// set, which shows it on the console as a player's run would.
#include <cstdlib>

#include "platform/log/log.h"

namespace {
struct QuietLog {
  QuietLog() {
    const char* show = std::getenv("TIDECATCH_TEST_LOG");
    engine::Log::SetConsoleEnabled(show && *show && *show != '0');
  }
} quietLog;
}  // namespace
