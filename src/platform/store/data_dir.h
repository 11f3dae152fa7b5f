#pragma once
// Where saved progress lives.
#include <optional>
#include <string>

namespace engine {

inline constexpr const char* kProgressFileName = "progress.db";

// $XDG_DATA_HOME/tidecatch/, else ~/.local/share/tidecatch/, created when missing. Nothing (and
// a logged error) when neither can be found or made.
std::optional<std::string> DefaultDataDir();

// Makes the folder and its parents when missing; false, with a logged error, when it cannot.
bool EnsureDataDir(const std::string& dir);

// The progress database inside a data folder.
std::string ProgressDbPath(const std::string& dir);

}  // namespace engine
