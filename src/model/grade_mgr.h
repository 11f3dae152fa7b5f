#pragma once
// The player's grade and the experience gathered towards the next one.
#include <cstdint>

#include "core/singleton.h"

class GradeMgr : public Singleton<GradeMgr> {
 public:
  static constexpr int32_t DefaultMaxExp = 100;

  void Init();
  void Clear() {}

  int32_t CurGrade() const { return m_curGrade; }
  // Saves, sends GradeChange and reports "LevelUp:<grade>", even when the grade is unchanged.
  void SetCurGrade(int32_t grade);
  int32_t CurExp() const { return m_curExp; }
  // Gains at most one grade per write; the remainder may stay above the new requirement.
  void SetCurExp(int32_t exp);
  // CurExp + gain, held at the largest 32-bit value (with a warning) instead of wrapping.
  void AddExp(int32_t gain);

  // The fill of the experience bar.
  float GetExpProgress() const;

  // Sets m_maxExp for the current grade.
  void MaxExpCalculation();
  // 100 * 6^(grade - 1) in 32-bit floating point, held at 2147483647 from grade 11 on.
  static int32_t MaxExpFor(int32_t grade);

  int32_t m_maxExp = DefaultMaxExp;

 private:
  int32_t m_curGrade = 1;
  int32_t m_curExp = 0;
};
