#pragma once
// The key-value preference store that holds all saved progress. Each key keeps the kind it was
// last written with; a read asking for another kind sees nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class StoreKind { Int, Float, String };

// "int", "float" or "string": the names the prefs tool shows.
std::string_view StoreKindName(StoreKind kind);

// Logs and answers true for a float no store keeps.
bool RefuseNotANumber(std::string_view key, float value);

// The text a listing shows for a value: decimal for integers, the shortest text that reads back
// to the same float for floats.
std::string StoreValueText(std::int32_t value);
std::string StoreValueText(float value);

struct StoreEntry {
  std::string key;
  StoreKind kind;
  std::string value;  // as StoreValueText gives it; strings as they are

  bool operator==(const StoreEntry&) const = default;
};

class IStore {
 public:
  virtual ~IStore() = default;

  // Nothing when the key is absent or holds another kind.
  virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
  virtual std::optional<float> GetFloat(std::string_view key) const = 0;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;

  // Writes are durable when they return true; a failed write is logged and returns false.
  // A float that is not a number is refused that way too: nothing could read it back.
  virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual bool DeleteKey(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;

  // Every entry, sorted by key (byte order).
  virtual std::vector<StoreEntry> Entries() const = 0;
};

}  // namespace engine
