#pragma once
// Float-to-integer conversions that stay defined past the 32-bit range: values beyond it are
// held at the nearest end, NaN becomes 0.
#include <cstdint>
#include <limits>

// Truncates towards zero.
inline int32_t TruncToInt32(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
