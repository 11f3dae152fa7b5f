#include "app/options.h"

#include <charconv>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

const char* UsageText() {
  return "Usage:\n"
         "  tidecatch [--data-dir DIR] [--seed S]          play\n"
         "  tidecatch --headless --frames N [--input SCRIPT] [--seed S] [--data-dir DIR]\n"
         "            [--memory-store] [--dump-state]      run N frames without a window;\n"
         "            [--write-log FILE]                   --dump-state prints the progress as\n"
         "                                                 JSON (logs go to standard error)\n"
         "  tidecatch prefs list | get KEY | set KEY VALUE | delete-all [--data-dir DIR]\n"
         "            [--write-log FILE]                   show and edit saved progress\n"
         "  tidecatch check-content [--content-dir DIR]     check content against the code\n"
         "  tidecatch --help | --version\n"
         "Common options:\n"
         "  --data-dir DIR     where progress is saved (default $XDG_DATA_HOME/tidecatch)\n"
         "  --content-dir DIR  where the game's content is read from\n"
         "  --input SCRIPT     play taps, drags and keys from a script (see the README)\n"
         "  --write-log FILE   append every write to saved progress to FILE, before and after\n"
         "                     it is made (for checking the store after a crash)\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  bool framesGiven = false;
  // Asking for help or the version does only that, wherever the flag stands.
  bool help = false;
  bool version = false;
  auto fail = [&](std::string why) {
    r.error = std::move(why);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--headless") {
      if (o.mode == Options::Mode::Prefs) return fail("--headless does not go with prefs");
      o.mode = Options::Mode::Headless;
    } else if (a == "--frames") {
      if (!value(v)) return fail("--frames needs a number of frames");
      if (!ParseNumber(v, o.frames) || o.frames < 0)
        return fail("--frames takes a whole number of 0 or more, not '" + v + "'");
      framesGiven = true;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return fail("--seed needs a number");
      if (!ParseNumber(v, s)) return fail("--seed takes a whole number, not '" + v + "'");
      o.seed = s;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return fail("--data-dir needs a folder");
    } else if (a == "--content-dir") {
      if (!value(o.contentDir)) return fail("--content-dir needs a folder");
    } else if (a == "--write-log") {
      if (!value(o.writeLog)) return fail("--write-log needs a file");
    } else if (a == "--input") {
      if (!value(o.inputScript)) return fail("--input needs a script file");
    } else if (a == "--memory-store") {
      o.memoryStore = true;
    } else if (a == "--dump-state") {
      o.dumpState = true;
    } else if (a == "check-content" && o.mode == Options::Mode::Play) {
      o.mode = Options::Mode::CheckContent;
    } else if (a == "prefs" && o.mode == Options::Mode::Play && o.prefsArgs.empty()) {
      o.mode = Options::Mode::Prefs;
    } else if (o.mode == Options::Mode::Prefs && !a.starts_with("--")) {
      o.prefsArgs.push_back(a);
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }
  if (help && o.mode == Options::Mode::Prefs) {
    o.prefsArgs = {"help"};  // the prefs tool's own usage
    return r;
  }
  if (help || version) {
    o.mode = help ? Options::Mode::Help : Options::Mode::Version;
    o.prefsArgs.clear();
    return r;
  }
  if (framesGiven && o.mode != Options::Mode::Headless && o.mode != Options::Mode::Play)
    return fail("--frames goes with --headless");
  if (!o.writeLog.empty() && o.mode != Options::Mode::Headless && o.mode != Options::Mode::Play &&
      o.mode != Options::Mode::Prefs)
    return fail("--write-log goes with --headless or prefs");
  if (o.dumpState && o.mode != Options::Mode::Headless)
    return fail("--dump-state goes with --headless");
  if (!o.inputScript.empty() && o.mode != Options::Mode::Headless && o.mode != Options::Mode::Play)
    return fail("--input goes with --headless");
  if (o.mode == Options::Mode::Prefs && o.prefsArgs.empty())
    return fail("prefs needs a command: list, get, set or delete-all");
  return r;
}
