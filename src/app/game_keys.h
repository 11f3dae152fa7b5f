#pragma once
// Every saved key the game reads: the fixed keys, and the per-map keys for each map of the map
// table with the kinds of each upgrade enumeration. A key outside this list (a map that does not
// exist, a misspelt kind) is one the game never reads, so writing it changes nothing.
#include <string>
#include <vector>

// Loads the map table from the content folder (empty: the built-in one); false, with the reason
// in *error, when it cannot be read.
bool LoadMapTableForKeys(const std::string& contentDir, std::string* error);

// Sorted; needs the map table loaded.
std::vector<std::string> KeysTheGameReads();
