#pragma once
// A short fingerprint of a run's final state, for telling at a glance whether two runs ended the
// same: the same seed and input must give the same hash.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// FNV-1a (64 bits) of the state's canonical JSON: keys sorted, no spaces, numbers as nlohmann
// writes them (shortest text that reads back the same). The dump holds game time only, never a
// wall-clock reading, so nothing in it changes between two runs of the same game.
uint64_t StateHash(const nlohmann::ordered_json& state);
// The hash as 16 hexadecimal digits.
std::string StateHashText(const nlohmann::ordered_json& state);
