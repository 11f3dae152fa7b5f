/*
 * Turns the command line into options or an error message, and holds the usage text. ParseOptions
 * works in two stages: a loop reads the arguments, converts and range-checks their values and
 * settles the mode, then a row of checks refuses options that do not fit that mode. Since those
 * checks wait for the end of the loop, many options may stand before or after the command word.
 * The "given" flags record what was typed, so that defaults which depend on the mode do not
 * overwrite it.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/autopilot.h"
#include "platform/render/backends.h"

namespace {

// Accepts text only if the whole of it is one number. from_chars skips no leading spaces and takes
// no plus sign, and its end pointer must reach the end of the text, so "12" passes while "12x", "
// 12" and "+12" fail. A number too large for T fails through the error code. After a failure out
// may still have changed, as to 12 for "12x", so use it only when the result is true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// The text repeats defaults and limits that ParseOptions sets, such as 120 frames for a
// screenshot, 60 minutes for balance and 10 hours for soak, so a change there has to be made here
// too. It is a string literal: the pointer stays valid for the whole run and must not be freed.
const char* UsageText() {
  return "Usage:\n"
         "  tidecatch [--data-dir DIR] [--seed S] [--size WxH] [--frames N]\n"
         "                                                 play in a window\n"
         "  tidecatch --headless --frames N [--input SCRIPT] [--seed S] [--data-dir DIR]\n"
         "            [--memory-store] [--dump-state]      run N frames without a window;\n"
         "            [--write-log FILE]                   --dump-state prints the progress and\n"
         "                                                 the sea as JSON (logs go to standard\n"
         "                                                 error)\n"
         "  tidecatch --headless --autopilot [--minutes M] [--seed S] [--dump-state]\n"
         "            [--state-hash]                       let the autopilot play M minutes\n"
         "                                                 (default 10) of game time\n"
         "  tidecatch balance [--minutes M] [--seeds N] --out DIR\n"
         "                                                 autopilot runs for seeds 1..N (default\n"
         "                                                 60 minutes, 5 seeds); writes a plot,\n"
         "                                                 a purchase table and a summary to DIR\n"
         "  tidecatch soak [--hours H | --minutes M] [--seed S | --seeds N]\n"
         "            [--warmup M] [--with-bots] [--log FILE]\n"
         "                                                 the autopilot plays H hours (default\n"
         "                                                 10) per seed with the invariants\n"
         "                                                 checked after every frame; exits 1\n"
         "                                                 at the first broken one;\n"
         "                                                 --with-bots owns a catcher and a\n"
         "                                                 deliverer from the start\n"
         "  tidecatch --screenshot FILE [--frames N] [--size WxH] [--input SCRIPT]\n"
         "            [--show TEMPLATE] [--open WINDOW] [--autopilot [--minutes M]]\n"
         "                                                 render N frames (default 120) and\n"
         "                                                 write the last as a PNG\n"
         "  tidecatch [--screenshot FILE] --art TEMPLATE [--zoom Z] [--size WxH] [--frames N]\n"
         "                                                 one template alone on the sea (art)\n"
         "  tidecatch --bench-window [--frames N] [--size WxH] [--fps] [--antialias MODE]\n"
         "            [--screenshot FILE]\n"
         "                                                 draw the busy sea (every area stocked,\n"
         "                                                 twenty bots, both fans) N frames\n"
         "                                                 (default 600) as fast as the driver\n"
         "                                                 goes; print frames per second, CPU\n"
         "                                                 time per frame and where it goes;\n"
         "                                                 --screenshot keeps the last frame\n"
         "  tidecatch prefs list | get KEY | set KEY VALUE | delete-all [--yes] | keys\n"
         "            [--data-dir DIR] [--write-log FILE]  show and edit saved progress\n"
         "                                                 (delete-all asks on a terminal and\n"
         "                                                 needs --yes otherwise)\n"
         "  tidecatch check-content [--content-dir DIR]     check content against the code\n"
         "  tidecatch --help | --version\n"
         "Common options:\n"
         "  --data-dir DIR     where progress is saved (default $XDG_DATA_HOME/tidecatch)\n"
         "  --content-dir DIR  where the game's content is read from (default\n"
         "                     $TIDECATCH_CONTENT_DIR, else ../share/tidecatch beside the\n"
         "                     program, else the build's own content folder)\n"
         "  --input SCRIPT     play taps, drags and keys from a script (see the README; at\n"
         "                     most 4 MiB)\n"
         "  --write-log FILE   append every write to saved progress to FILE, before and after\n"
         "                     it is made (for checking the store after a crash)\n"
         "  --ads-fail         every rewarded-ad load fails (to watch the retries)\n"
         "  --size WxH         window or picture size (default 540x960)\n"
         "  --show TEMPLATE    place an object template (Prefab/Art/Harbour) before the camera\n"
         "  --open WINDOW      open a window (UpgradeWindow, GiftWindow, ...) once the game runs\n"
         "  --art TEMPLATE     draw only that template, on a calm sea, from the game's camera "
         "angle\n"
         "  --zoom Z           with --art: the camera Z times closer (default 1)\n"
         "  --autopilot        with a window or --screenshot: the autopilot plays (--minutes M\n"
         "                     before the picture is taken)\n"
         "  --frames N         with a window: close it after N frames\n"
         "  --fps              with a window: show frames per second and where a frame's time\n"
         "                     goes in a small panel (F3 shows and hides it)\n"
         "  --antialias MODE   smoothing of edges: auto (multisampling on a GPU, none on a\n"
         "                     software rasteriser; the window's default), msaa (the\n"
         "                     screenshot's default) or off\n"
         "  --state-hash       headless: print a hash of the final progress and sea instead of\n"
         "                     the JSON (the same seed and input give the same hash)\n"
         "In the window: drag on the sea, or WASD / arrow keys / a gamepad's stick, to steer;\n"
         "F11 toggles fullscreen, F3 the frame-time panel; Escape closes the window on top.\n"
         "Exit codes: 0 done; 1 failed; 2 wrong use; 3 the progress store cannot be used (it is\n"
         "left as it is); 4 another game holds the data folder; 5 progress was not saved;\n"
         "128+N stopped by signal N (SIGTERM, SIGINT, SIGHUP quit at the end of a frame).\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  bool& framesGiven = o.framesGiven;
  // framesGiven is part of the result and is worked out anew at the end for a window the autopilot
  // plays in. This one keeps the plain fact that --frames was typed, which the later checks and
  // defaults need.
  bool framesSet = false;
  // Asking for help or the version does only that, wherever the flag stands.
  bool help = false;
  bool version = false;
  // Returns a copy of the result as it stands, so the options read before the error come along
  // with the message.
  auto fail = [&](std::string why) {
    r.error = std::move(why);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value of the current one and moves i past it, so the loop
    // does not read it again as an option. A next argument that starts with "--" is not taken:
    // "--frames --fps" reports a missing number instead of swallowing --fps. A single dash is
    // allowed, so "-5" gets as far as the range check. An empty argument counts as a value, which
    // is why some callers test for it themselves.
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
      // Catches --screenshot before --headless. The other order is caught under --screenshot,
      // which then finds a mode other than Play.
      if (o.mode == Options::Mode::Screenshot)
        return fail("--headless does not go with --screenshot");
      o.mode = Options::Mode::Headless;
    } else if (a == "--frames") {
      if (!value(v)) return fail("--frames needs a number of frames");
      if (!ParseNumber(v, o.frames) || o.frames < 0)
        return fail("--frames takes a whole number of 0 or more, not '" + v + "'");
      framesGiven = framesSet = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return fail("--screenshot needs a file to write");
      // The benchmark keeps its last frame as a picture.
      if (o.mode == Options::Mode::BenchWindow) continue;
      if (o.mode != Options::Mode::Play)
        return fail("--screenshot does not go with --headless, prefs or check-content");
      o.mode = Options::Mode::Screenshot;
    } else if (a == "--bench-window") {
      // An earlier --screenshot is accepted: its path stays set and only the mode changes. With
      // the two the other way round, the branch above stores the path and leaves the benchmark
      // mode alone, so both orders give the same result.
      if (o.mode != Options::Mode::Play && o.mode != Options::Mode::Screenshot)
        return fail("--bench-window does not go with --headless or a command");
      o.mode = Options::Mode::BenchWindow;
    } else if (a == "--fps") {
      o.showFps = true;
    } else if (a == "--antialias") {
      if (!value(o.antialias)) return fail("--antialias needs auto, msaa or off");
      // Parsed here only to refuse an unknown mode at once; the options keep the text as it was
      // typed.
      if (!engine::ParseAntialiasing(o.antialias))
        return fail("--antialias takes auto, msaa or off, not '" + o.antialias + "'");
    } else if (a == "--open") {
      if (!value(o.openWindow)) return fail("--open needs a window such as UpgradeWindow");
    } else if (a == "--show") {
      if (!value(o.showTemplate)) return fail("--show needs a template such as Prefab/Art/Harbour");
    } else if (a == "--art") {
      if (!value(o.artTemplate)) return fail("--art needs a template such as Prefab/Art/Harbour");
    } else if (a == "--zoom") {
      if (!value(v)) return fail("--zoom needs a factor such as 2");
      // from_chars also reads "nan", and every ordered comparison with NaN is false. Written as
      // !(zoom >= 0.1), the lower bound refuses it, where zoom < 0.1 would let it through. The
      // limits for minutes, hours and warm-up are written in the same way.
      if (!ParseNumber(v, o.zoom) || !(o.zoom >= 0.1f) || o.zoom > 20)
        return fail("--zoom takes a factor from 0.1 to 20, not '" + v + "'");
      o.zoomGiven = true;
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs a size such as 540x960");
      // Splits at the first x: "540x960" gives "540" and "960". A second x stays in the height and
      // makes it fail, as does a missing number on either side.
      size_t x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
          !ParseNumber(v.substr(x + 1), o.height) || o.width < 16 || o.height < 16 ||
          o.width > 8192 || o.height > 8192)
        return fail("--size takes WIDTHxHEIGHT, each 16 to 8192, not '" + v + "'");
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v)) return fail("--seed needs a number");
      // The target is unsigned, and from_chars takes no minus sign for such a type, so "-1" is
      // refused instead of wrapping round to a huge seed.
      if (!ParseNumber(v, s)) return fail("--seed takes a whole number, not '" + v + "'");
      o.seed = s;
    } else if (a == "--data-dir") {
      // An empty value (an unset variable in a script) must not mean the player's real folder.
      if (!value(o.dataDir) || o.dataDir.empty())
        return fail("--data-dir needs a folder (an empty one is not the default folder)");
    } else if (a == "--content-dir") {
      if (!value(o.contentDir) || o.contentDir.empty()) return fail("--content-dir needs a folder");
    } else if (a == "--write-log") {
      if (!value(o.writeLog) || o.writeLog.empty()) return fail("--write-log needs a file");
    } else if (a == "--yes") {
      o.yes = true;
    } else if (a == "--ads-fail") {
      o.adsFail = true;
    } else if (a == "--input") {
      if (!value(o.inputScript) || o.inputScript.empty())
        return fail("--input needs a script file");
    } else if (a == "--memory-store") {
      o.memoryStore = true;
    } else if (a == "--dump-state") {
      o.dumpState = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--minutes") {
      if (!value(v)) return fail("--minutes needs a number of minutes");
      // "inf" is read as a number too and is refused by the upper limit.
      if (!ParseNumber(v, o.minutes) || !(o.minutes > 0) || o.minutes > 100000)
        return fail("--minutes takes a number of minutes above 0, not '" + v + "'");
      o.minutesGiven = true;
    } else if (a == "--hours") {
      double hours = 0;
      if (!value(v)) return fail("--hours needs a number of hours");
      if (!ParseNumber(v, hours) || !(hours > 0) || hours > 1000)
        return fail("--hours takes a number of hours above 0 (at most 1000), not '" + v + "'");
      // Hours are kept as minutes, so 2 hours become 120 and the rest of the code handles one
      // unit. --minutes writes the same field; giving both is refused after the loop, so it does
      // not matter here which came last.
      o.minutes = hours * 60;
      o.hoursGiven = true;
    } else if (a == "--warmup") {
      if (!value(v)) return fail("--warmup needs a number of minutes");
      // Unlike the length of the run, the warm-up may be 0.
      if (!ParseNumber(v, o.warmupMinutes) || !(o.warmupMinutes >= 0) || o.warmupMinutes > 100000)
        return fail("--warmup takes a number of minutes of 0 or more, not '" + v + "'");
      o.warmupGiven = true;
    } else if (a == "--with-bots") {
      o.withBots = true;
    } else if (a == "--log") {
      if (!value(o.logFile)) return fail("--log needs a file");
    } else if (a == "--state-hash") {
      o.stateHash = true;
    } else if (a == "--seeds") {
      if (!value(v)) return fail("--seeds needs a number of seeds");
      if (!ParseNumber(v, o.seeds) || o.seeds < 1 || o.seeds > 1000)
        return fail("--seeds takes a whole number from 1 to 1000, not '" + v + "'");
      o.seedsGiven = true;
    } else if (a == "--out") {
      if (!value(o.outDir)) return fail("--out needs a folder");
    } else if (a == "balance" && o.mode == Options::Mode::Play) {
      o.mode = Options::Mode::Balance;
      // Fills in the default only if no --minutes came before the command word. One that comes
      // after it simply overwrites the 60, so both orders work.
      if (!o.minutesGiven) o.minutes = 60;
    } else if (a == "soak" && o.mode == Options::Mode::Play) {
      o.mode = Options::Mode::Soak;
      // 600 minutes are the 10 hours of the usage text. Either way of giving the length keeps this
      // default out.
      if (!o.minutesGiven && !o.hoursGiven) o.minutes = 600;
      // One seed unless --seeds was already read; a later --seeds replaces the 1.
      if (!o.seedsGiven) o.seeds = 1;
    } else if (a == "check-content" && o.mode == Options::Mode::Play) {
      o.mode = Options::Mode::CheckContent;
    } else if (a == "prefs" && o.mode == Options::Mode::Play && o.prefsArgs.empty()) {
      o.mode = Options::Mode::Prefs;
    } else if (o.mode == Options::Mode::Prefs && !a.starts_with("--")) {
      // Words after prefs are collected for its own command, while known options such as
      // --data-dir are still handled by the branches above. The command words are recognised only
      // in Play mode, so "prefs get balance" asks for a key named balance and does not start a
      // balance run.
      o.prefsArgs.push_back(a);
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }
  if (help && o.mode == Options::Mode::Prefs) {
    o.prefsArgs = {"help"};  // the prefs tool's own usage
    return r;
  }
  // Help wins if both were asked for. Returning here skips the checks below, so an option that
  // does not suit the mode cannot turn a request for help into an error.
  if (help || version) {
    o.mode = help ? Options::Mode::Help : Options::Mode::Version;
    o.prefsArgs.clear();
    return r;
  }
  // The modes that run the game for a player, a script or the autopilot. Balance and soak are left
  // out: they have length options of their own and take neither --frames nor --autopilot.
  auto playing = [&] {
    return o.mode == Options::Mode::Headless || o.mode == Options::Mode::Play ||
           o.mode == Options::Mode::Screenshot || o.mode == Options::Mode::BenchWindow;
  };
  // The benchmark counts as playing but takes fewer options than the other three modes, so the
  // checks below often name it separately.
  const bool bench = o.mode == Options::Mode::BenchWindow;
  if (framesSet && !playing()) return fail("--frames goes with --headless");
  // The write log is meant for the two modes listed here; a window, a screenshot and the remaining
  // commands refuse it.
  if (!o.writeLog.empty() && o.mode != Options::Mode::Headless && o.mode != Options::Mode::Prefs)
    return fail("--write-log goes with --headless or prefs");
  if (o.dumpState && o.mode != Options::Mode::Headless)
    return fail("--dump-state goes with --headless");
  // playing() alone would let the benchmark through, so it is excluded here by name.
  if (!o.inputScript.empty() && (!playing() || bench)) return fail("--input goes with --headless");
  // A width above 0 stands for a --size that was given, since the loop accepts nothing below 16.
  if (o.width > 0 && o.mode != Options::Mode::Play && o.mode != Options::Mode::Screenshot && !bench)
    return fail("--size goes with a window, --screenshot or --bench-window");
  if (o.showFps && o.mode != Options::Mode::Play && !bench)
    return fail("--fps goes with a window or --bench-window");
  // An empty text means that --antialias was not given.
  if (!o.antialias.empty() && o.mode != Options::Mode::Play &&
      o.mode != Options::Mode::Screenshot && !bench)
    return fail("--antialias goes with a window, --screenshot or --bench-window");
  if (bench && (!o.dataDir.empty() || o.memoryStore))
    return fail(
        "--bench-window plays on an in-memory store of its own; --data-dir does not go "
        "with it");
  if (!o.showTemplate.empty() && o.mode != Options::Mode::Play &&
      o.mode != Options::Mode::Screenshot)
    return fail("--show goes with a window or --screenshot");
  if (!o.openWindow.empty() && o.mode != Options::Mode::Play && o.mode != Options::Mode::Screenshot)
    return fail("--open goes with a window or --screenshot");
  if (o.autopilot && !playing())
    return fail("--autopilot goes with --headless, a window or --screenshot");
  if (!o.artTemplate.empty() && o.mode != Options::Mode::Play &&
      o.mode != Options::Mode::Screenshot)
    return fail("--art goes with a window or --screenshot");
  // These three would add something to the picture or act on a game, and --art shows neither.
  if (!o.artTemplate.empty() && (o.autopilot || !o.showTemplate.empty() || !o.inputScript.empty()))
    return fail(
        "--art draws its template alone; --show, --input and --autopilot do not go with it");
  // The zoom value alone cannot tell whether it was typed, as "--zoom 1" equals the default, so
  // the flag is tested.
  if (o.zoomGiven && o.artTemplate.empty()) return fail("--zoom goes with --art");
  if (o.autopilot && !o.inputScript.empty())
    return fail("--autopilot plays on its own; it does not go with --input");
  const bool soak = o.mode == Options::Mode::Soak;
  // Elsewhere the minutes would have no effect, so they are refused rather than silently ignored.
  // With --headless, a window or a screenshot they count only together with --autopilot.
  if (o.minutesGiven && !o.autopilot && o.mode != Options::Mode::Balance && !soak)
    return fail("--minutes goes with --autopilot, balance or soak");
  if (o.hoursGiven && !soak) return fail("--hours goes with soak");
  if (o.hoursGiven && o.minutesGiven) return fail("soak takes --hours or --minutes, not both");
  if (o.warmupGiven && !soak) return fail("--warmup goes with soak");
  if (!o.logFile.empty() && !soak) return fail("--log goes with soak");
  if (o.withBots && !soak) return fail("--with-bots goes with soak");
  // The autopilot has bought nearly everything there is by two hours of play, and the scene
  // has settled with it; a short run warms up for its first quarter.
  if (soak && !o.warmupGiven) o.warmupMinutes = std::min(120.0, o.minutes / 4);
  // The default above passes this test, being at most a quarter of the run: 600 minutes give
  // min(120, 150) = 120, and 60 minutes give 15. Only a --warmup that was typed can fail, and one
  // as long as the run fails too, since no time would be left after it.
  if (soak && o.warmupMinutes >= o.minutes)
    return fail("--warmup must be shorter than the soak run");
  // One names a single seed and the other a number of seeds, so together they would not say which
  // runs to make. The flag is needed because soak sets seeds to 1 itself.
  if (soak && o.seed && o.seedsGiven) return fail("soak takes --seed or --seeds, not both");
  if (soak && (!o.dataDir.empty() || o.memoryStore))
    return fail("soak plays on an in-memory store of its own; --data-dir does not go with it");
  if (o.stateHash && o.mode != Options::Mode::Headless)
    return fail("--state-hash goes with --headless");
  if (o.stateHash && o.dumpState)
    return fail("--state-hash and --dump-state both print on standard output; choose one");
  if (o.mode == Options::Mode::Balance && o.outDir.empty())
    return fail("balance needs --out DIR for its report");
  if (o.seedsGiven && o.mode != Options::Mode::Balance && !soak)
    return fail("--seeds goes with balance or soak");
  if (o.mode != Options::Mode::Balance && !o.outDir.empty()) return fail("--out goes with balance");
  // A --frames that was typed wins over the minutes. Otherwise the length in minutes is turned
  // into frames here, after the loop, when the final value of minutes is known.
  if (o.autopilot && !framesSet) o.frames = AutopilotFrames(o.minutes);
  // A window the autopilot plays in runs until it is closed, unless minutes or frames are given.
  if (o.autopilot && o.mode == Options::Mode::Play) o.framesGiven = framesSet || o.minutesGiven;
  // Applies only if nothing else has set the length: neither --frames nor the autopilot's minutes.
  if (o.mode == Options::Mode::Screenshot && !framesSet && !o.autopilot) o.frames = 120;
  // Tests the first prefs word, so --yes may stand before or after delete-all. The check for an
  // empty list has to come before prefsArgs[0] is read.
  if (o.yes &&
      !(o.mode == Options::Mode::Prefs && !o.prefsArgs.empty() && o.prefsArgs[0] == "delete-all"))
    return fail("--yes goes with prefs delete-all");
  // Only the presence of a command is checked here, not whether the word is a known one.
  if (o.mode == Options::Mode::Prefs && o.prefsArgs.empty())
    return fail("prefs needs a command: list, get, set or delete-all");
  return r;
}
