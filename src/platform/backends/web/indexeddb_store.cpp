// The progress store of the browser build: every entry lives in the page's IndexedDB (database
// "tidecatch", object store "prefs", one record {kind, value} per key), loaded into memory by
// the page before the game starts (web_page.js). Reads come from memory; each write changes
// memory and is handed to IndexedDB at once. The writes of one frame share one IndexedDB
// transaction, which the browser commits as soon as the frame returns, so a write is durable a
// few milliseconds after it returns and a closed tab can lose the last frame's writes only.
#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/log/log.h"
#include "platform/store/progress_db.h"

namespace engine {
namespace {

// The page's store; null with the reason set when IndexedDB could not be opened.
EM_JS(char*, tc_store_open_error, (), {
  var s = Module['tidecatchStore'];
  var e = !s ? 'the page did not set up its store' : s.error;
  if (!e) return 0;
  var n = lengthBytesUTF8(e) + 1;
  var p = _malloc(n);
  stringToUTF8(e, p, n);
  return p;
});

EM_JS(char*, tc_store_entries_json, (), {
  var text = JSON.stringify(Module['tidecatchStore'].entries);
  Module['tidecatchStore'].entries = [];
  var n = lengthBytesUTF8(text) + 1;
  var p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});

EM_JS(int, tc_store_put_number, (const char* key, const char* kind, double value), {
  return Module['tidecatchStore'].put(UTF8ToString(key), UTF8ToString(kind), value) ? 1 : 0;
});

EM_JS(int, tc_store_put_string, (const char* key, const char* value, int length), {
  var text = UTF8ArrayToString(HEAPU8, value, length);
  return Module['tidecatchStore'].put(UTF8ToString(key), 'string', text) ? 1 : 0;
});

EM_JS(int, tc_store_delete, (const char* key),
      { return Module['tidecatchStore'].remove(UTF8ToString(key)) ? 1 : 0; });

EM_JS(int, tc_store_clear, (), { return Module['tidecatchStore'].clear() ? 1 : 0; });

std::string TakeString(char* p) {
  if (!p) return {};
  std::string s(p);
  std::free(p);
  return s;
}

using Value = std::variant<std::int32_t, float, std::string>;

// A record the game did not write (an old page, a hand edit in the browser's tools) is left out
// with a warning, as the desktop store does with a value that does not match its kind.
std::optional<Value> ReadRecord(const nlohmann::json& kind, const nlohmann::json& value) {
  if (!kind.is_string()) return std::nullopt;
  const std::string k = kind.get<std::string>();
  if (k == "int" && value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max())
      return Value(static_cast<std::int32_t>(v));
  } else if (k == "float" && value.is_number()) {
    double v = value.get<double>();
    if (std::isfinite(v)) return Value(static_cast<float>(v));
  } else if (k == "string" && value.is_string()) {
    return Value(value.get<std::string>());
  }
  return std::nullopt;
}

class IndexedDbStore : public IStore {
 public:
  bool Load() {
    nlohmann::json entries =
        nlohmann::json::parse(TakeString(tc_store_entries_json()), nullptr, false);
    if (!entries.is_array()) return false;
    for (const auto& e : entries) {
      if (!e.is_array() || e.size() != 3 || !e[0].is_string()) {
        Log::Warning("Progress store (browser): a record without a key and kind; ignoring it");
        continue;
      }
      std::string key = e[0].get<std::string>();
      auto value = ReadRecord(e[1], e[2]);
      if (!value) {
        Log::Warning("Progress store (browser): the value of \"" + key +
                     "\" does not match its kind; ignoring it");
        continue;
      }
      values_[std::move(key)] = std::move(*value);
    }
    return true;
  }

  std::optional<std::int32_t> GetInt(std::string_view key) const override {
    return Get<std::int32_t>(key);
  }
  std::optional<float> GetFloat(std::string_view key) const override { return Get<float>(key); }
  std::optional<std::string> GetString(std::string_view key) const override {
    return Get<std::string>(key);
  }

  bool SetInt(std::string_view key, std::int32_t value) override {
    values_[std::string(key)] = value;
    return Report(tc_store_put_number(std::string(key).c_str(), "int", value), "write", key);
  }
  bool SetFloat(std::string_view key, float value) override {
    if (RefuseNotANumber(key, value)) return false;
    values_[std::string(key)] = value;
    return Report(tc_store_put_number(std::string(key).c_str(), "float", value), "write", key);
  }
  bool SetString(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
    return Report(
        tc_store_put_string(std::string(key).c_str(), value.data(), static_cast<int>(value.size())),
        "write", key);
  }

  bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
  bool DeleteKey(std::string_view key) override {
    values_.erase(std::string(key));
    return Report(tc_store_delete(std::string(key).c_str()), "delete", key);
  }
  bool DeleteAll() override {
    values_.clear();
    return Report(tc_store_clear(), "delete", "every key");
  }

  std::vector<StoreEntry> Entries() const override {
    std::vector<StoreEntry> out;
    for (const auto& [key, value] : values_) {
      StoreKind kind = static_cast<StoreKind>(value.index());
      if (auto* i = std::get_if<std::int32_t>(&value))
        out.push_back({key, kind, StoreValueText(*i)});
      else if (auto* f = std::get_if<float>(&value))
        out.push_back({key, kind, StoreValueText(*f)});
      else
        out.push_back({key, kind, std::get<std::string>(value)});
    }
    return out;
  }

 private:
  template <class T>
  std::optional<T> Get(std::string_view key) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }

  // The page refuses a write only when its database is gone; a write IndexedDB fails later
  // (quota) is reported by the page itself.
  static bool Report(int accepted, const char* what, std::string_view key) {
    if (!accepted)
      Log::Error("Progress store (browser): cannot " + std::string(what) + " \"" +
                 std::string(key) + "\": the page's IndexedDB is closed");
    return accepted != 0;
  }

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace

// The page has one store whatever the folder; looking at it changes nothing either way.
StoreOpenResult OpenProgressDb(const std::string&, StoreAccess) {
  std::string error = TakeString(tc_store_open_error());
  if (!error.empty())
    return {nullptr, "Cannot open the progress store in the browser's IndexedDB: " + error,
            StoreProblem::Unusable};
  auto store = std::make_unique<IndexedDbStore>();
  if (!store->Load())
    return {nullptr,
            "Cannot read the progress store in the browser's IndexedDB: its records are not a "
            "list",
            StoreProblem::Damaged};
  StoreOpenResult opened{std::move(store), {}};
  // The page queues the writes in IndexedDB's own transaction, which commits after the frame.
  opened.writesWait = false;
  return opened;
}

}  // namespace engine
