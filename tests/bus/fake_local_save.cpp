// FAKE: an in-memory stand-in for the store facade, only so these tests link before the real
// LocalSave lands. Delete this file once core/local_save.cpp is on main.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <variant>

#include "core/local_save.h"

namespace {
using Value = std::variant<int, float, std::string>;
// Built on first use and shared by the whole process, so values stay from one test to the next
// until DeleteAll.
std::map<std::string, Value>& Values() {
  static std::map<std::string, Value> values;
  return values;
}
// The stored type must match exactly, with no conversion: after SetInt("k", 3), GetFloat("k",
// 1.5f) gives 1.5.
template <class T>
T Read(const std::string& key, T def) {
  auto it = Values().find(key);
  if (it == Values().end()) return def;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return def;
}
}  // namespace

void LocalSave::SetStore(engine::IStore*) {}
engine::IStore* LocalSave::Store() {
  return nullptr;
}
int LocalSave::GetInt(const std::string& key, int d) {
  return Read<int>(key, d);
}
void LocalSave::SetInt(const std::string& key, int v) {
  Values()[key] = v;
}
float LocalSave::GetFloat(const std::string& key, float d) {
  return Read<float>(key, d);
}
void LocalSave::SetFloat(const std::string& key, float v) {
  Values()[key] = v;
}
std::string LocalSave::GetString(const std::string& key, const std::string& d) {
  return Read<std::string>(key, d);
}
void LocalSave::SetString(const std::string& key, const std::string& v) {
  Values()[key] = v;
}
// Kept as an int, so GetInt sees 1 or 0, and a stored 2 reads as false.
bool LocalSave::GetBool(const std::string& key, bool d) {
  return GetInt(key, d ? 1 : 0) == 1;
}
void LocalSave::SetBool(const std::string& key, bool v) {
  SetInt(key, v ? 1 : 0);
}
bool LocalSave::HasKey(const std::string& key) {
  return Values().count(key) > 0;
}
void LocalSave::DeleteAll() {
  Values().clear();
}

// Fifteen significant digits: 0.1 + 0.2 is written as 0.3, so the last bits of a double may not
// survive.
std::string LocalSave::DoubleToText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  return buf;
}
// The whole text must be a number: "12x" is refused although strtod reads the 12.
std::optional<double> LocalSave::TextToDouble(std::string_view text) {
  std::string s(text);
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return std::nullopt;
  return v;
}
// A missing key sends the default through text and back, so it too is rounded to 15 digits;
// unreadable text returns it untouched.
double LocalSave::GetDouble(const std::string& key, double d) {
  auto v = TextToDouble(GetString(key, DoubleToText(d)));
  return v ? *v : d;
}
void LocalSave::SetDouble(const std::string& key, double v) {
  SetString(key, DoubleToText(v));
}
