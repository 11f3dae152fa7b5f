/*
 * Turns numbers into short display texts. ACNum and ACNumToRound divide by 1000 until the number
 * is below 10^unitCount, count the divisions, and join the digits from FormatFixed with the suffix
 * GetUnit has for that count. NaN and the infinities are answered up front as words. FormatFixed
 * rounds on decimal digits held as text, not on the binary value, so a half rounds the way it
 * reads.
 */
#include "core/ac_num_mgr.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tables/ref_units.h"

namespace {
// Infinity would divide by 1000 forever, and NaN has no digits to show.
bool NonFinite(double num, std::string* text) {
  if (std::isnan(num)) {
    *text = "NaN";
    return true;
  }
  if (std::isinf(num)) {
    *text = num > 0 ? "Infinity" : "-Infinity";
    return true;
  }
  return false;
}

// Drops trailing zeros of the decimals, and the point when nothing is left after it.
void TrimDecimals(std::string& text) {
  while (text.size() > 1) {
    char c = text.back();
    if (c == '0') {
      text.pop_back();
    } else if (c < '0' || c > '9') {
      text.pop_back();
      break;
    } else {
      break;
    }
  }
}
}  // namespace

std::string AcNumMgr::FormatFixed(double num, int decimals) {
  std::string special;
  if (NonFinite(num, &special)) return special;
  if (decimals < 0) decimals = 0;
  bool negative = std::signbit(num);
  double mag = std::fabs(num);

  // The 15 significant digits: mag = 0.d1d2...d15 x 10^(exp10 + 1).
  std::string digits(15, '0');
  int exp10 = 0;
  if (mag != 0) {
    char buf[40];
    // The text has a fixed layout, such as "1.50000000000000e+03": the first digit at 0, the point
    // at 1, fourteen digits from 2, the "e" at 16 and the signed exponent from 17.
    std::snprintf(buf, sizeof buf, "%.14e", mag);
    digits[0] = buf[0];
    for (int i = 0; i < 14; ++i) digits[static_cast<size_t>(i) + 1] = buf[i + 2];
    exp10 = std::atoi(buf + 17);
  }

  // The shown digits as one whole number of units of 10^-decimals.
  int kept = exp10 + 1 + decimals;
  // 1.25 with one decimal has exp10 0 and kept 2: "12" stays, the next digit 5 rounds it to "13",
  // and the point makes it "1.3". At kept 0 nothing stays, but the first digit can still round up,
  // so 0.5 with no decimals gives "1".
  std::string whole;
  if (mag == 0 || kept < 0) {
    whole = "0";
  } else if (kept >= 15) {
    whole = digits + std::string(static_cast<size_t>(kept - 15), '0');
  } else {
    whole = digits.substr(0, static_cast<size_t>(kept));
    if (digits[static_cast<size_t>(kept)] >= '5') {
      // Carries through the nines: 9.99 with one decimal keeps "99", which becomes "00" and then
      // "100", shown as "10.0".
      int i = static_cast<int>(whole.size()) - 1;
      while (i >= 0 && whole[static_cast<size_t>(i)] == '9') whole[static_cast<size_t>(i--)] = '0';
      if (i < 0)
        whole.insert(whole.begin(), '1');
      else
        ++whole[static_cast<size_t>(i)];
    }
    if (whole.empty()) whole = "0";
  }
  size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);

  // Leaves at least one digit before the point: 0.05 with two decimals is "5" here, padded to
  // "005" and split into "0.05".
  if (whole.size() < static_cast<size_t>(decimals) + 1)
    whole.insert(0, static_cast<size_t>(decimals) + 1 - whole.size(), '0');
  std::string text = whole.substr(0, whole.size() - static_cast<size_t>(decimals));
  if (decimals > 0) text += "." + whole.substr(whole.size() - static_cast<size_t>(decimals));
  // A value that rounds to zero shows no sign.
  bool zero = whole.find_first_not_of('0') == std::string::npos;
  return negative && !zero ? "-" + text : text;
}

std::string AcNumMgr::ACNum(double num, bool getFloat, int unitCount) {
  std::string special;
  if (NonFinite(num, &special)) return special;
  double limit = std::pow(10.0, unitCount);
  // Negative numbers end here too, whatever their size, so they are never shortened.
  if (num < limit) return FormatFixed(num, getFloat ? 1 : 0);

  int steps = 0;
  do {
    num /= 1000;
    ++steps;
  } while (num >= limit);

  // From 100 up, a decimal is shown only if the tenths digit is not 0: 150.27 gives "150.3",
  // 150.04 gives "150".
  int decimals = 2;
  if (num >= 100) {
    double tenth = std::trunc((num - std::trunc(num)) * 10);
    decimals = tenth > 0 ? 1 : 0;
  }
  std::string text = FormatFixed(num, decimals);
  // Whole texts must not be trimmed: "150" would lose its last zero and become "15".
  if (decimals > 0) TrimDecimals(text);
  return text + GetUnit(steps);
}

std::string AcNumMgr::ACNumToRound(double num, int unitCount) {
  std::string special;
  if (NonFinite(num, &special)) return special;
  double limit = std::pow(10.0, unitCount);
  int steps = 0;
  while (num >= limit) {
    num /= 1000;
    ++steps;
  }
  return FormatFixed(num, 0) + GetUnit(steps);
}

std::string AcNumMgr::GetNumToUnit(double num) {
  // The bound is exclusive: 1000 itself has no suffix.
  if (!std::isfinite(num) || num <= 1000) return "";
  int steps = 0;
  while (num > 1000) {
    num /= 1000;
    ++steps;
  }
  return GetUnit(steps);
}

std::string AcNumMgr::GetUnit(int Units) {
  if (Units < 1) return "";
  if (RefUnits::cacheMap.size() <= static_cast<size_t>(Units)) return "";
  // Steps count from 1 and the rows asked for from 0, so thousands use row 0.
  const RefUnits* row = RefUnits::GetRef(Units - 1);
  return row ? row->Part : "";
}
