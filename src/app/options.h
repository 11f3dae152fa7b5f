#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
  enum class Mode {
    Play,
    Headless,
    Screenshot,
    BenchWindow,
    Prefs,
    CheckContent,
    Balance,
    Soak,
    Help,
    Version
  };
  Mode mode = Mode::Play;
  int frames = 600;
  bool framesGiven = false;  // a window plays until it is closed unless frames were given
  std::string screenshotPath;
  std::string showTemplate;  // an object template placed in front of the camera (art preview)
  std::string openWindow;    // a window opened once the game has started (window pictures)
  // The art stage: this template alone on the sea, the camera zoom times closer than the game's.
  std::string artTemplate;
  float zoom = 1;
  bool zoomGiven = false;
  // Window (or picture) size in points; 0 for the default 540 x 960.
  int width = 0, height = 0;
  std::optional<uint64_t> seed;
  std::string dataDir;     // empty: the default data folder
  std::string contentDir;  // empty: the built-in content folder
  bool memoryStore = false;
  std::string writeLog;  // empty: no log of store writes
  bool adsFail = false;
  bool dumpState = false;   // print the progress as JSON after a headless run
  std::string inputScript;  // empty: no scripted input
  std::vector<std::string> prefsArgs;
  bool yes = false;  // prefs delete-all: confirmed on the command line (needed without a terminal)
  // The player policy plays a headless run (--autopilot) of this many minutes of game time.
  bool autopilot = false;
  double minutes = 10;
  bool minutesGiven = false;
  bool seedsGiven = false;
  int seeds = 5;       // balance: one autopilot run per seed, 1 to seeds
  std::string outDir;  // balance: where the report goes
  // soak: the autopilot plays with the invariants checked after every frame; minutes comes from
  // --hours or --minutes (default 10 hours), after a warm-up of warmupMinutes.
  double warmupMinutes = 120;  // default: 120, or a quarter of a shorter run
  bool warmupGiven = false;
  bool hoursGiven = false;
  bool withBots = false;  // soak: a catcher and a deliverer owned from the start
  std::string logFile;    // soak: the game's log goes here (the console stays quiet)
  // The frame-time overlay in the window (F3 toggles it).
  bool showFps = false;
  // --antialias: "auto", "msaa" or "off"; empty takes the mode's default (screenshots
  // multisample, a window decides by its device).
  std::string antialias;
  // headless: print a hash of the final state (the dump's canonical JSON) on standard output.
  bool stateHash = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the arguments were understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* UsageText();
