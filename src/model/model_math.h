#pragma once
// The number rules every upgrade shares: single-precision powers, rounding to a number of
// decimals with ties to even, the general number text of descriptions, the percentage text of
// the fraction bonuses, and the physics-step timers.
#include <cmath>
#include <cstdint>
#include <string>

// base^exponent in single precision: the power is taken in double and narrowed once, so the
// costs are the 32-bit numbers the balance was tuned with (Capacity level 2 costs 31).
inline float PowF(float base, int32_t exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// value rounded to `digits` decimals, halves to the even neighbour (2.5 -> 2, 4687.5 -> 4688).
double RoundHalfEven(double value, int digits);
// The shortest text that reads back as the value: 17, 15.5, 0.032, 1.5E+20 (exponent form from
// 1E+15 up and below 1E-05).
std::string FormatGeneral(double value);
// The fraction as a percentage with one decimal: 0.032 -> "3.2%".
std::string FormatPercent(double fraction);
// The coloured "next value" part of an upgrade description.
std::string NextValueText(const std::string& pattern, const std::string& value);
// Two values a player compares in a description ("30.4 > 32.2"), written alike: as whole
// numbers when both are whole, otherwise both with one decimal ("18.0 > 19.1", never
// "18 > 19.1" or "15.5 > 16").
struct StatPair {
  std::string current, next;
};
StatPair FormatStatPair(double current, double next);
inline constexpr const char* kNextValuePattern = "<color=#2BD069>{0}</color>";
inline constexpr const char* kNextValueBracketPattern = "<color=#2BD069>({0})</color>";

// Whether a timer that adds `step` seconds every physics step has reached `due`. Fifty steps of
// 0.02f add up to 0.9999996, not 1, so a plain comparison would fire one step late (a farm tick
// every 51 steps); the timer is due at the step whose end lies nearest the due time instead.
bool StepTimerDue(float elapsed, float due, float step);
