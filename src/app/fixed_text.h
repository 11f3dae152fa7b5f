#pragma once
// Numbers in reports and logs of the headless runs, with a fixed count of decimals.
#include <sstream>
#include <string>

inline std::string FixedText(double v, int decimals = 1) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(decimals);
  s << v;
  return s.str();
}
