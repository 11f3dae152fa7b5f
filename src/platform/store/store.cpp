/*
 * Shared pieces for the stores: one recorded write is replayed through the matching Set or Delete
 * call, and numbers become listing text. The default Apply sends its list through ApplyOne and has
 * no rollback, so writes made before a failing one stay made.
 */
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

bool ApplyOne(IStore& store, const StoreWrite& write) {
  switch (write.op) {
    case StoreWrite::Op::DeleteAll:
      return store.DeleteAll();
    case StoreWrite::Op::Delete:
      return store.DeleteKey(write.key);
    case StoreWrite::Op::Set:
      break;
  }
  // The type held by the variant picks the setter; once the integer and float tests have failed,
  // the string is what remains.
  if (const auto* i = std::get_if<std::int32_t>(&write.value)) return store.SetInt(write.key, *i);
  if (const auto* f = std::get_if<float>(&write.value)) return store.SetFloat(write.key, *f);
  return store.SetString(write.key, std::get<std::string>(write.value));
}

bool IStore::Apply(const std::vector<StoreWrite>& writes) {
  for (const StoreWrite& w : writes)
    if (!ApplyOne(*this, w)) return false;
  return true;
}

std::string StoreValueText(std::int32_t value) {
  return std::to_string(value);
}

std::string StoreValueText(float value) {
  char buf[32];
  // to_chars adds no terminating zero, so the text is cut at end; 0.1f gives "0.1".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace engine
