#pragma once
// Reading an upgrade level from the store. A level outside what the game can reach (damaged
// data) is held inside the range for play and reported; the store keeps the saved value until
// the game next writes the level.
#include <cstdint>
#include <string>

int32_t ReadSavedLevel(const std::string& key, int32_t defaultLv, int32_t minLv, int32_t maxLv);
