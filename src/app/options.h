#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
  enum class Mode { Play, Headless, Prefs, CheckContent, Help, Version };
  Mode mode = Mode::Play;
  int frames = 600;
  std::optional<uint64_t> seed;
  std::string dataDir;     // empty: the default data folder
  std::string contentDir;  // empty: the built-in content folder
  bool memoryStore = false;
  std::string writeLog;     // empty: no log of store writes
  bool dumpState = false;   // print the progress as JSON after a headless run
  std::string inputScript;  // empty: no scripted input
  std::vector<std::string> prefsArgs;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the arguments were understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
const char* UsageText();
