/*
 * Declares a store that holds one value per key, tagged with its kind, in an ordered map. The
 * public calls go through two private helpers, so the rules for kinds and overwriting sit in one
 * place.
 */
#pragma once
// A store that lives only as long as the process: tests and headless runs.
#include <map>
#include <variant>

#include "platform/store/store.h"

namespace engine {

class MemoryStore : public IStore {
 public:
  std::optional<std::int32_t> GetInt(std::string_view key) const override;
  std::optional<float> GetFloat(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  bool SetInt(std::string_view key, std::int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  std::vector<StoreEntry> Entries() const override;

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  // Defined in the source file, so it can be used only there.
  template <class T>
  std::optional<T> Get(std::string_view key) const;
  bool Set(std::string_view key, Value value);

  // std::less<> lets a string_view be looked up without building a string first.
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
