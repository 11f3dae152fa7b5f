#pragma once
// The key-value preference store that holds all saved progress. Each key keeps the kind it was
// last written with; a read asking for another kind sees nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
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

// One write, kept for a store that commits later (QueuedStore) and for a group of writes made
// in one transaction.
struct StoreWrite {
  enum class Op { Set, Delete, DeleteAll };
  Op op = Op::Set;
  std::string key;
  std::variant<std::int32_t, float, std::string> value;  // Set only
};

// How saving goes, for a store that commits behind the game's back.
struct StoreHealth {
  std::size_t unsaved = 0;         // writes made that the disk does not hold yet
  std::uint64_t failedWrites = 0;  // writes that failed at least once (each counted once)
  std::string problem;             // why the last commit failed; empty while writing works
  std::string lastProblem;         // why a commit last failed, even if writing works again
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

  // Makes the writes in order, all or none where the store has transactions (durable when it
  // returns true). By default one by one, stopping at the first that fails.
  virtual bool Apply(const std::vector<StoreWrite>& writes);
  // Why the last write failed, in the store's own words; empty when none has.
  virtual std::string LastError() const { return {}; }
  // A store that writes synchronously holds what it has been told: nothing unsaved.
  virtual StoreHealth Health() const { return {}; }
  // Waits up to timeoutSeconds for every write made to be on disk; true once they are.
  virtual bool Flush(double timeoutSeconds) {
    (void)timeoutSeconds;
    return true;
  }
};

// Makes one write on a store through its Set/Delete calls.
bool ApplyOne(IStore& store, const StoreWrite& write);

}  // namespace engine
