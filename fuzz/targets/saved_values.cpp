// Saved values: whatever a damaged or hand-edited store holds must read back as a value or the
// default, through the same calls the game's managers make at start-up.
//
// Input: one record a line, "<kind><key>\t<value>" with kind s (string), i (int) or f (float);
// int and float values are read from the text, so "nan" and "inf" reach the store as well.
// Every line's text is also tried as a number kept as text.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/local_save.h"
#include "core/singleton.h"
#include "model/currency_mgr.h"
#include "model/grade_mgr.h"
#include "platform/store/memory_store.h"
#include "support/fuzz_support.h"

namespace {

// A number read back from its own text is the same number.
void CheckDoubleText(std::string_view text) {
  auto value = LocalSave::TextToDouble(text);
  if (!value) return;
  FUZZ_CHECK(!std::isnan(*value), "TextToDouble read a NaN from '" + std::string(text) + "'");
  if (!std::isfinite(*value)) return;
  const std::string written = LocalSave::DoubleToText(*value);
  auto again = LocalSave::TextToDouble(written);
  FUZZ_CHECK(again.has_value(), "DoubleToText wrote '" + written + "', which does not read back");
  // Fifteen digits keep the first fifteen; the text must read back to what it says.
  FUZZ_CHECK(LocalSave::DoubleToText(*again) == written,
             "'" + written + "' does not read back to itself");
}

void Store(engine::MemoryStore& store, std::string_view record) {
  if (record.empty()) return;
  const char kind = record.front();
  record.remove_prefix(1);
  const size_t tab = record.find('\t');
  const std::string key(record.substr(0, tab));
  const std::string value(tab == std::string_view::npos ? std::string_view()
                                                        : record.substr(tab + 1));
  const char* begin = value.data();
  const char* end = begin + value.size();
  if (kind == 'i') {
    int32_t v = 0;
    std::from_chars(begin, end, v);
    store.SetInt(key, v);
  } else if (kind == 'f') {
    float v = 0;
    std::from_chars(begin, end, v);
    const bool kept = store.SetFloat(key, v);
    FUZZ_CHECK(kept != std::isnan(v), "a NaN was kept, or a number refused");
  } else {
    store.SetString(key, value);
  }
}

void ReadEveryWay(const std::string& key) {
  LocalSave::GetInt(key, 7);
  const float f = LocalSave::GetFloat(key, 0.5f);
  FUZZ_CHECK(!std::isnan(f), "a float read gave NaN for '" + key + "'");
  LocalSave::GetString(key, "default");
  LocalSave::GetBool(key, true);
  LocalSave::HasKey(key);
  const double d = LocalSave::GetDouble(key, 1.0);
  FUZZ_CHECK(!std::isnan(d), "a double read gave NaN for '" + key + "'");
  SaveKey::KindOf(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const std::string_view text = fuzz::AsText(data, size);
  CheckDoubleText(text);

  engine::MemoryStore store;
  LocalSave::SetStore(&store);
  for (std::string_view record : fuzz::Split(text, '\n')) {
    CheckDoubleText(record);
    Store(store, record);
  }
  for (const engine::StoreEntry& entry : store.Entries()) ReadEveryWay(entry.key);

  // The managers that read saved values at start-up.
  CurrencyMgr& currency = CurrencyMgr::Instance();
  currency.Init();
  FUZZ_CHECK(std::isfinite(currency.Gold()) && std::isfinite(currency.FishCoin()) &&
                 std::isfinite(currency.Diamond()),
             "a balance read as NaN or infinity");
  for (double balance : {currency.Gold(), currency.FishCoin(), currency.Diamond()})
    FUZZ_CHECK(std::fabs(balance) <= LocalSave::kLargestAmount,
               "a balance read past the largest amount a balance holds");
  // Play on from there: the largest gains stay finite and inside the 32-bit range.
  currency.AddCoin(LocalSave::kLargestAmount, GoldReason::Sale);
  currency.AddFishCoin(-LocalSave::kLargestAmount);
  FUZZ_CHECK(std::isfinite(currency.Gold()) && std::isfinite(currency.FishCoin()),
             "a balance became NaN or infinity in play");
  GradeMgr& grade = GradeMgr::Instance();
  grade.Init();
  FUZZ_CHECK(grade.CurGrade() >= 1 && grade.CurExp() >= 0,
             "a grade below 1 or negative experience");
  grade.GetExpProgress();
  grade.AddExp(std::numeric_limits<int32_t>::max());
  grade.AddExp(std::numeric_limits<int32_t>::max());
  FUZZ_CHECK(grade.CurExp() >= 0, "experience went negative");

  SingletonRegistry::ResetAll();
  LocalSave::SetStore(nullptr);
  return 0;
}
