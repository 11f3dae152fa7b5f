/*
 * Translates keys to names and back through a single table; KeyFromName searches by calling
 * KeyName, so both directions agree.
 */
#include "platform/input/key.h"

#include <cctype>

namespace engine {

const char* KeyName(Key key) {
  // Indexed by the enum's value, so the order must match Key entry for entry.
  static const char* const kNames[] = {
      "Unknown", "Escape", "Enter", "Space", "Backspace", "Tab", "Left", "Right", "Up", "Down",
      "A",       "B",      "C",     "D",     "E",         "F",   "G",    "H",     "I",  "J",
      "K",       "L",      "M",     "N",     "O",         "P",   "Q",    "R",     "S",  "T",
      "U",       "V",      "W",     "X",     "Y",         "Z",   "0",    "1",     "2",  "3",
      "4",       "5",      "6",     "7",     "8",         "9",   "F1",   "F2",    "F3", "F4",
      "F5",      "F6",     "F7",    "F8",    "F9",        "F10", "F11",  "F12"};
  auto i = static_cast<size_t>(key);
  return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "Unknown";
}

std::optional<Key> KeyFromName(std::string_view name) {
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower needs a value in unsigned char range, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  // Starts after Unknown, so the text "Unknown" gives no key. A key added after F12 would need
  // this bound moved.
  for (int k = static_cast<int>(Key::Escape); k <= static_cast<int>(Key::F12); ++k)
    if (same(name, KeyName(static_cast<Key>(k)))) return static_cast<Key>(k);
  return std::nullopt;
}

}  // namespace engine
