#include "model/model_math.h"

#include <charconv>
#include <cmath>

#include "core/ac_num_mgr.h"
#include "tables/text_util.h"

double RoundHalfEven(double value, int digits) {
  if (!std::isfinite(value)) return value;
  const double scale = std::pow(10.0, digits);
  const double scaled = value * scale;
  // Past 2^52 every double is whole already; scaling back could only add error.
  if (std::fabs(scaled) >= 4503599627370496.0) return value;
  return std::nearbyint(scaled) / scale;
}

std::string FormatGeneral(double value) {
  if (value == 0) return "0";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  std::string text(buf, end);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::string FormatPercent(double fraction) {
  return AcNumMgr::FormatFixed(fraction * 100.0, 1) + "%";
}

std::string NextValueText(const std::string& pattern, const std::string& value) {
  return table_text::Format(pattern, {value});
}
