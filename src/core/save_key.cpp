/*
 * Builds the saved keys that depend on a map and tells how any key's value is stored. Fill and
 * PerMap make keys from the catalogue's patterns and prefixes, and KindOf goes the other way,
 * recognising a finished key by its shape. The two directions must agree: a key built in a form
 * the matchers refuse has no kind.
 */
#include <array>
#include <cctype>

#include "core/local_save.h"

namespace SaveKey {

// One pass from left to right, so text put in for a placeholder is not searched again.
// "Boat_{0}_{1}_Lv" with 3 and "Speed" gives "Boat_3_Speed_Lv".
std::string Fill(std::string_view pattern, int mapId, std::string_view member) {
  std::string out;
  out.reserve(pattern.size() + member.size() + 8);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern.compare(i, 3, "{0}") == 0) {
      out += std::to_string(mapId);
      // Together with the loop's own step this skips the three characters of the placeholder.
      i += 2;
    } else if (pattern.compare(i, 3, "{1}") == 0) {
      out += member;
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string PerMap(std::string_view prefix, int mapId) {
  return std::string(prefix) + std::to_string(mapId);
}

namespace {

// Accepts one leading minus, since std::to_string writes one for a negative id; a minus alone is
// refused.
bool IsMapId(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Underscores are refused, which keeps the split between map id and member unambiguous.
bool IsMemberName(std::string_view text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// "Prefix_<map id>_<member>_Lv"
bool MatchesLevelPattern(std::string_view key, std::string_view pattern) {
  std::string_view prefix = pattern.substr(0, pattern.find("{0}"));
  constexpr std::string_view suffix = "_Lv";
  // The length test stops prefix and suffix from sharing characters: "Boat_Lv" has both, but is 7
  // long where 8 are needed, and the subtraction below would wrap around.
  if (key.size() < prefix.size() + suffix.size() || !key.starts_with(prefix) ||
      !key.ends_with(suffix))
    return false;
  std::string_view middle = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
  // For "Boat_3_Speed_Lv" the middle is "3_Speed", split into "3" and "Speed".
  size_t split = middle.find('_');
  if (split == std::string_view::npos) return false;
  return IsMapId(middle.substr(0, split)) && IsMemberName(middle.substr(split + 1));
}

bool MatchesPerMap(std::string_view key, std::string_view prefix) {
  return key.starts_with(prefix) && IsMapId(key.substr(prefix.size()));
}

}  // namespace

std::optional<SaveKind> KindOf(std::string_view key) {
  struct Fixed {
    const char* key;
    SaveKind kind;
  };
  // The size must equal the number of rows: a row left out would hold a null key, which the
  // comparison below cannot take.
  static constexpr std::array<Fixed, 9> fixed{{
      {GOLD, SaveKind::DoubleText},
      {FISH_COIN_KEY, SaveKind::DoubleText},
      {DIAMOND, SaveKind::DoubleText},
      {GRADE, SaveKind::Int},
      {EXP, SaveKind::Int},
      {CUR_MAP_ID, SaveKind::Int},
      {TUTORIAL_ID, SaveKind::Int},
      {OPEN_MUSIC, SaveKind::Bool},
      {OPEN_VIBRATE, SaveKind::Bool},
  }};
  for (const Fixed& f : fixed)
    if (key == f.key) return f.kind;

  for (const char* pattern : {BOAT_LV, EXTRA_LV, BOT_LV, FARM_LV})
    if (MatchesLevelPattern(key, pattern)) return SaveKind::Int;

  struct PerMapKind {
    const char* prefix;
    SaveKind kind;
  };
  static constexpr std::array<PerMapKind, 5> perMap{{
      {BOAT_MODEL_LV, SaveKind::Int},
      {FISH_FARM_COIN, SaveKind::DoubleText},
      {CATCH_FISH_LIST, SaveKind::String},
      {LAST_POS_X, SaveKind::Float},
      {LAST_POS_Z, SaveKind::Float},
  }};
  for (const PerMapKind& p : perMap)
    if (MatchesPerMap(key, p.prefix)) return p.kind;
  return std::nullopt;
}

}  // namespace SaveKey
