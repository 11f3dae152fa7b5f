#include "app/state_hash.h"

#include <cstdio>

uint64_t StateHash(const nlohmann::ordered_json& state) {
  // Sorting the keys makes the text independent of the order the dump was written in.
  const std::string text = nlohmann::json(state).dump();
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string StateHashText(const nlohmann::ordered_json& state) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(StateHash(state)));
  return buf;
}
