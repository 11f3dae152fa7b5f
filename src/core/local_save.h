#pragma once
// The game's facade over the preference store, and the catalogue of every saved key.
// Each owner writes its key the moment the value changes; nothing is saved in bulk.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class IStore;
}

class LocalSave {
 public:
  // The store every call goes to; the app and the test harness set it before start-up.
  static void SetStore(engine::IStore* store);
  static engine::IStore* Store();

  static int GetInt(const std::string& key, int defaultValue);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  // Reads the integer under the key (default 1 or 0); true exactly when it is 1.
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetBool(const std::string& key, bool value);
  static bool HasKey(const std::string& key);
  static void DeleteAll();

  // Amounts of money are doubles kept as text: general form with at most 15 significant
  // digits, "1.23456789012346E+16" from 1e15 on.
  static std::string DoubleToText(double value);
  // Parses what DoubleToText wrote (and plain decimal text); nothing for anything else.
  static std::optional<double> TextToDouble(std::string_view text);
  // A double kept as text; a missing key or text that is not a number gives the default.
  static double GetDouble(const std::string& key, double defaultValue);
  static void SetDouble(const std::string& key, double value);

  // The largest amount a balance holds (1E+300): the sum of two such amounts is still finite,
  // so no balance becomes Infinity, and its text reads back.
  static constexpr double kLargestAmount = 1e300;
  // An amount for the balance under key: held at +-kLargestAmount, and fallback for NaN. A value
  // changed that way is logged with the key and the value, once per key in a run.
  static double SaneAmount(const std::string& key, double value, double fallback);
};

// The key catalogue. Per-map patterns are filled with the map id and an enumeration member name.
namespace SaveKey {
inline constexpr const char* GOLD = "Gold";
inline constexpr const char* FISH_COIN_KEY = "FishCoin";
inline constexpr const char* DIAMOND = "Diamond";
inline constexpr const char* GRADE = "Grade";
inline constexpr const char* EXP = "Exp";
inline constexpr const char* CUR_MAP_ID = "CurMapID";
inline constexpr const char* TUTORIAL_ID = "TutorialID";
inline constexpr const char* OPEN_MUSIC = "OpenMusic";
inline constexpr const char* OPEN_VIBRATE = "OpenVibrate";
inline constexpr const char* BOAT_LV = "Boat_{0}_{1}_Lv";
inline constexpr const char* EXTRA_LV = "Extra_{0}_{1}_Lv";
inline constexpr const char* BOT_LV = "Bot_{0}_{1}_Lv";
inline constexpr const char* FARM_LV = "Farm_{0}_{1}_Lv";
inline constexpr const char* BOAT_MODEL_LV = "BoatModelLv_";
inline constexpr const char* FISH_FARM_COIN = "FishFarmCoin_";
inline constexpr const char* CATCH_FISH_LIST = "CatchFishList_";
inline constexpr const char* LAST_POS_X = "LastPosX_";
inline constexpr const char* LAST_POS_Z = "LastPosZ_";

// "Boat_{0}_{1}_Lv" with {0} = mapId and {1} = member.
std::string Fill(std::string_view pattern, int mapId, std::string_view member);
// A per-map key: prefix followed by the map id.
std::string PerMap(std::string_view prefix, int mapId);

// How a catalogue key is kept: booleans as the integers 1 and 0, big amounts as DoubleToText.
enum class SaveKind { Int, Bool, Float, String, DoubleText };
// The kind of a key in the catalogue (patterns filled with any map id and member name); nothing
// for a key the game does not use.
std::optional<SaveKind> KindOf(std::string_view key);
}  // namespace SaveKey
