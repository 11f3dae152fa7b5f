#pragma once
// The number rules every upgrade shares: rounding to a number of decimals with ties to even, the
// general number text of descriptions, and the percentage text of the fraction bonuses.
#include <string>

// value rounded to `digits` decimals, halves to the even neighbour (2.5 -> 2, 4687.5 -> 4688).
double RoundHalfEven(double value, int digits);
// The shortest text that reads back as the value: 17, 15.5, 0.032.
std::string FormatGeneral(double value);
// The fraction as a percentage with one decimal: 0.032 -> "3.2%".
std::string FormatPercent(double fraction);
// The coloured "next value" part of an upgrade description.
std::string NextValueText(const std::string& pattern, const std::string& value);
inline constexpr const char* kNextValuePattern = "<color=#2BD069>{0}</color>";
inline constexpr const char* kNextValueBracketPattern = "<color=#2BD069>({0})</color>";
