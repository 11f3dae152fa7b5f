/*
 * Serves the typed reads and writes from one map through the shared Get and Set. Nothing here can
 * fail except a refused float, so the other writes and the deletes return true.
 */
#include "platform/store/memory_store.h"

namespace engine {

// A value of another kind reads as missing and is not converted: after SetInt, GetFloat on the
// same key gives nothing.
template <class T>
std::optional<T> MemoryStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

// Overwriting may change the kind of a key. The key text is copied only when the key is new.
bool MemoryStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  return true;
}

std::optional<std::int32_t> MemoryStore::GetInt(std::string_view key) const {
  return Get<std::int32_t>(key);
}
std::optional<float> MemoryStore::GetFloat(std::string_view key) const {
  return Get<float>(key);
}
std::optional<std::string> MemoryStore::GetString(std::string_view key) const {
  return Get<std::string>(key);
}

bool MemoryStore::SetInt(std::string_view key, std::int32_t value) {
  return Set(key, value);
}
bool MemoryStore::SetFloat(std::string_view key, float value) {
  // The check runs before Set, so a refused value leaves the old one in place.
  return !RefuseNotANumber(key, value) && Set(key, value);
}
bool MemoryStore::SetString(std::string_view key, std::string_view value) {
  return Set(key, std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

// Deleting a key that is not there counts as success.
bool MemoryStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  return true;
}

bool MemoryStore::DeleteAll() {
  values_.clear();
  return true;
}

// Entries come out in ascending key order, as the map holds them, with numbers turned into text.
std::vector<StoreEntry> MemoryStore::Entries() const {
  std::vector<StoreEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out.push_back({key, StoreKind::Int, StoreValueText(*i)});
    } else if (const auto* f = std::get_if<float>(&value)) {
      out.push_back({key, StoreKind::Float, StoreValueText(*f)});
    } else {
      out.push_back({key, StoreKind::String, std::get<std::string>(value)});
    }
  }
  return out;
}

}  // namespace engine
