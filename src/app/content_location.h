#pragma once
// Where the game's content is read from. An installed game keeps its content beside its own
// executable (../share/tidecatch), so it plays from any working directory; a build-tree binary
// reads the source tree's content folder. TIDECATCH_CONTENT_DIR overrides both, and
// --content-dir overrides everything.
#include <string>

struct ContentLocation {
  std::string dir;    // the folder to read, when found
  std::string error;  // why no folder can be used; empty when dir is set
};

// fromCommandLine: the --content-dir value (empty when not given).
ContentLocation LocateContent(const std::string& fromCommandLine);

// The installed layout's content folder for an executable at exePath: <exe>/../share/tidecatch.
std::string InstalledContentDir(const std::string& exePath);
