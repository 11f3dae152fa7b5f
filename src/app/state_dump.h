#pragma once
// The saved progress of a run as one JSON document, for `--dump-state`: what scripts and players
// read to see where a run ended without opening the store.
#include <nlohmann/json.hpp>

// The wallet, grade, current map and tutorial step, and the records of every map.
nlohmann::ordered_json DumpProgressState();
