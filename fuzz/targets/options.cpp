// The command line: one argument a line. Whatever the words, parsing ends with either an error
// or options the game can act on.
#include <string>
#include <vector>

#include "app/options.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  if (size > 0)
    for (std::string_view word : fuzz::Split(fuzz::AsText(data, size), '\n'))
      args.emplace_back(word);
  ParseResult r = ParseOptions(args);
  if (!r.error.empty()) return 0;
  const Options& o = r.options;
  FUZZ_CHECK(o.frames >= 0, "a negative frame count was accepted");
  FUZZ_CHECK(o.mode != Options::Mode::Prefs || !o.prefsArgs.empty(), "prefs with no command");
  FUZZ_CHECK(o.mode == Options::Mode::Prefs || o.prefsArgs.empty(),
             "prefs words outside prefs mode");
  for (const std::string& word : o.prefsArgs)
    FUZZ_CHECK(!word.starts_with("--"), "an option was taken as a prefs word");
  return 0;
}
