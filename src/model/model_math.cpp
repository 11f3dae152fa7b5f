/*
 * Number rounding and text for upgrade values, plus the tolerance of step timers. The formatters
 * build on shortest round-trip digits or on fixed decimals, and none of them keeps state.
 */
#include "model/model_math.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/ac_num_mgr.h"
#include "tables/text_util.h"

// 0.125 to two digits is scaled to 12.5, rounded to 12 and returned as 0.12. The tie goes to even
// because nearbyint follows the current rounding mode, which is to-nearest by default.
double RoundHalfEven(double value, int digits) {
  if (!std::isfinite(value)) return value;
  const double scale = std::pow(10.0, digits);
  const double scaled = value * scale;
  // Past 2^52 every double is whole already; scaling back could only add error.
  if (std::fabs(scaled) >= 4503599627370496.0) return value;
  return std::nearbyint(scaled) / scale;
}

std::string FormatGeneral(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Also catches negative zero, which would otherwise print a minus sign.
  if (value == 0) return "0";
  // The shortest digits that read back as the value, as d.ddde±x.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  if (ec != std::errc()) return "0";
  const std::string sci(buf, end);
  const size_t ePos = sci.find('e');
  const bool negative = sci[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < ePos; ++i)
    if (sci[i] != '.') digits += sci[i];
  const int exponent = std::atoi(sci.c_str() + ePos + 1);

  std::string text = negative ? "-" : "";
  if (exponent >= 15 || exponent < -5) {
    // 1.5E+20, 1E-07: the exponent with a sign and at least two digits.
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    const int mag = std::abs(exponent);
    text += exponent < 0 ? "E-" : "E+";
    if (mag < 10) text += '0';
    text += std::to_string(mag);
  } else if (exponent < 0) {
    // 0.032 arrives as digits 32 with exponent -2, so one zero goes between the point and the
    // digits.
    text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else {
    // Digits before the point: 1234.5 has exponent 3, so four digits come first and 5 follows the
    // point, while 1700 has only the digits 17 and is padded with two zeros.
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      text += digits + std::string(whole - digits.size(), '0');
    } else {
      text += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  return text;
}

std::string FormatPercent(double fraction) {
  return AcNumMgr::FormatFixed(fraction * 100.0, 1) + "%";
}

StatPair FormatStatPair(double current, double next) {
  // Within 0.05 counts as whole, so 15.98 beside 17 is shown as 16 and 17.
  auto whole = [](double v) { return std::fabs(v - std::nearbyint(v)) < 0.05; };
  if (whole(current) && whole(next))
    return {AcNumMgr::FormatFixed(current, 0), AcNumMgr::FormatFixed(next, 0)};
  return {AcNumMgr::FormatFixed(current, 1), AcNumMgr::FormatFixed(next, 1)};
}

std::string NextValueText(const std::string& pattern, const std::string& value) {
  return table_text::Format(pattern, {value});
}

// With due 1 and step 0.02 the threshold is 0.99: step 49, at about 0.98, is too early and step 50
// fires.
bool StepTimerDue(float elapsed, float due, float step) {
  return elapsed >= due - 0.5f * step;
}
