/*
 * Keeps typed values by key in a store that SetStore installs and this code does not own. Reads
 * and writes go through Target, which reports a missing store once; reads then give their defaults
 * and writes are dropped. Bools are kept as the ints 0 and 1, and doubles as text through
 * DoubleToText and TextToDouble.
 */
#include "core/local_save.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "platform/log/log.h"
#include "platform/store/store.h"

namespace {
engine::IStore* g_store = nullptr;
bool g_reportedMissing = false;
// Keys whose amount was held in range this run: the log says so once, not at every sale.
std::set<std::string, std::less<>> g_heldAmounts;

// The store, or nothing with one error per run: the game then plays on an empty, forgetful store.
engine::IStore* Target() {
  if (!g_store && !g_reportedMissing) {
    g_reportedMissing = true;
    engine::Log::Error(
        "LocalSave: no preference store is set; reads give their defaults and writes are lost");
  }
  return g_store;
}
}  // namespace

void LocalSave::SetStore(engine::IStore* store) {
  g_store = store;
  // The once-only messages start afresh with each store, so setting null again is reported again.
  g_reportedMissing = false;
  g_heldAmounts.clear();
}

double LocalSave::SaneAmount(const std::string& key, double value, double fallback) {
  double sane = value;
  // NaN is replaced first, so the fallback is held to the range as well. An infinity ends at the
  // limit of its sign.
  if (std::isnan(value)) sane = fallback;
  if (sane > kLargestAmount) sane = kLargestAmount;
  if (sane < -kLargestAmount) sane = -kLargestAmount;
  // NaN differs from everything, itself included, so a replaced NaN is also logged. The insert
  // succeeds only the first time for a key, which keeps the warning to one per key.
  if (sane != value && g_heldAmounts.insert(key).second)
    engine::Log::Warning("LocalSave: \"" + key + "\" would be " + DoubleToText(value) +
                         "; held at " + DoubleToText(sane) +
                         ", the largest amount a balance holds");
  return sane;
}
engine::IStore* LocalSave::Store() {
  // Unlike Target, this gives the pointer as it stands and reports nothing when it is null.
  return g_store;
}

int LocalSave::GetInt(const std::string& key, int defaultValue) {
  auto* s = Target();
  return s ? s->GetInt(key).value_or(defaultValue) : defaultValue;
}
void LocalSave::SetInt(const std::string& key, int value) {
  if (auto* s = Target()) s->SetInt(key, value);
}

float LocalSave::GetFloat(const std::string& key, float defaultValue) {
  auto* s = Target();
  return s ? s->GetFloat(key).value_or(defaultValue) : defaultValue;
}
void LocalSave::SetFloat(const std::string& key, float value) {
  if (auto* s = Target()) s->SetFloat(key, value);
}

std::string LocalSave::GetString(const std::string& key, const std::string& defaultValue) {
  auto* s = Target();
  return s ? s->GetString(key).value_or(defaultValue) : defaultValue;
}
void LocalSave::SetString(const std::string& key, const std::string& value) {
  if (auto* s = Target()) s->SetString(key, value);
}

bool LocalSave::GetBool(const std::string& key, bool defaultValue) {
  // Only 1 reads as true; any other stored number, such as 2, is false.
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}
void LocalSave::SetBool(const std::string& key, bool value) {
  SetInt(key, value ? 1 : 0);
}

bool LocalSave::HasKey(const std::string& key) {
  auto* s = Target();
  return s && s->HasKey(key);
}
void LocalSave::DeleteAll() {
  if (auto* s = Target()) s->DeleteAll();
}

std::string LocalSave::DoubleToText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Negative zero compares equal to 0 and is caught here too, so "-0" is never written.
  if (value == 0) return "0";
  char buf[32];
  // Fifteen significant digits drop binary noise: 0.1 + 0.2 is written as "0.3". Digits beyond the
  // fifteenth are lost, so a value may not read back bit for bit.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string text(buf, ec == std::errc() ? end : buf);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::optional<double> LocalSave::TextToDouble(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars also reads "inf" and "nan", which no amount may hold.
  for (char c : text) {
    bool numeric =
        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!numeric) return std::nullopt;
  }
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // The whole text must be one number: "12-" stops early and is refused, and so is a leading "+",
  // which from_chars does not take.
  if (ptr != end) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // The largest doubles round up to a text just past the largest double; read it as that.
    constexpr double kMax = std::numeric_limits<double>::max();
    // At 15 digits the largest double, 1.7976931348623157E+308, becomes "1.79769313486232E+308",
    // which is too big to parse. Only that exact text, with or without a minus, is accepted; other
    // out-of-range texts give nothing.
    bool negative = text.front() == '-';
    if (text.substr(negative ? 1 : 0) == DoubleToText(kMax)) return negative ? -kMax : kMax;
  }
  if (ec != std::errc()) return std::nullopt;
  return value;
}

double LocalSave::GetDouble(const std::string& key, double defaultValue) {
  auto* s = Target();
  if (!s) return defaultValue;
  auto text = s->GetString(key);
  // A key that was never written gives the default silently; only text that is there but
  // unreadable earns the warning below. The stored text is left as it is.
  if (!text) return defaultValue;
  if (auto value = TextToDouble(*text)) return *value;
  engine::Log::Warning("LocalSave: \"" + key + "\" holds \"" + *text +
                       "\", which is not a number; using " + DoubleToText(defaultValue));
  return defaultValue;
}

void LocalSave::SetDouble(const std::string& key, double value) {
  // Text that cannot be read back would lose the amount on the next start; keep the last one.
  if (!std::isfinite(value)) {
    engine::Log::Error("LocalSave: not saving " + DoubleToText(value) + " under \"" + key +
                       "\"; the last saved value stays");
    return;
  }
  SetString(key, DoubleToText(value));
}
