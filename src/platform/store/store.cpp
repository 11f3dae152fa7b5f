#include "platform/store/store.h"

#include <charconv>
#include <cmath>

#include "platform/log/log.h"

namespace engine {

std::string_view StoreKindName(StoreKind kind) {
  switch (kind) {
    case StoreKind::Int:
      return "int";
    case StoreKind::Float:
      return "float";
    case StoreKind::String:
      return "string";
  }
  return "unknown";
}

bool RefuseNotANumber(std::string_view key, float value) {
  if (!std::isnan(value)) return false;
  Log::Error("Store: not saving a float that is not a number under \"" + std::string(key) + "\"");
  return true;
}

std::string StoreValueText(std::int32_t value) {
  return std::to_string(value);
}

std::string StoreValueText(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace engine
