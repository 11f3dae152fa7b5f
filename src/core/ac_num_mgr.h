#pragma once
// Short display texts for large amounts: 1500 shows as "1.5K", 2300000 as "2.3M". The unit
// suffixes come from the units table; numbers are rounded the way players expect (halves up).
#include <string>

#include "core/singleton.h"

class AcNumMgr : public Singleton<AcNumMgr> {
 public:
  // Below 10^unitCount the number as it is ("#0", or "#0.0" with getFloat); above it, divided
  // by 1000 until it is below, with up to two decimals (trailing zeros dropped) and a suffix.
  static std::string ACNum(double num, bool getFloat, int unitCount);
  // As ACNum, but the divided number is rounded to a whole number.
  static std::string ACNumToRound(double num, int unitCount);
  // The suffix alone for a number above 1000.
  static std::string GetNumToUnit(double num);
  // The suffix of unit step Units (1 = thousands); empty when the units table has none.
  static std::string GetUnit(int Units);

  // num with the given number of decimals: first taken to 15 significant digits, then rounded
  // with halves away from zero. "." as the decimal point, no grouping.
  static std::string FormatFixed(double num, int decimals);
};
