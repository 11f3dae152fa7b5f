/*
 * Reads a colour from hex text or from a list of three or four numbers. Alpha starts at 1, so
 * forms without it are opaque, and out is written only once the whole value has been read.
 */
#include "platform/templates/field_parse.h"

#include <cctype>

namespace engine {

bool ParseHexColor(std::string_view hex, Color& out) {
  if (hex.empty() || hex[0] != '#') return false;
  hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  float v[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    // Two digits make one byte, scaled to 0..1: "80" is 8 * 16 + 0 = 128, which gives about 0.502.
    v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

std::string ParseColor(const Json& j, Color& out) {
  if (j.is_string()) {
    if (ParseHexColor(j.get<std::string>(), out)) return {};
    return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return "expected colour components as numbers";
      v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
    return {};
  }
  return "expected a colour \"#RRGGBB\" or [r, g, b, a]";
}

}  // namespace engine
