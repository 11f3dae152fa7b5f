#pragma once
// The sea of a run as JSON, beside the progress in `--dump-state`: the boat's place and
// heading, its cargo and trailer, the live fish of each area, the bots, the fences and the fish
// sold at home, so that scripted play can be compared run to run.
#include <nlohmann/json.hpp>

nlohmann::ordered_json DumpWorldState();
