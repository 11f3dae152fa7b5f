/*
 * Turns experience into grades and keeps both in the local save. Experience writes go through
 * SetCurExp, which compares the total with m_maxExp and, when it is reached, calls SetCurGrade;
 * that stores the grade, recomputes m_maxExp and tells the listeners. Init has to run first, as it
 * loads the saved values and sets m_maxExp to match the grade.
 */
#include "model/grade_mgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/analytics_mgr.h"
#include "core/float_to_int.h"
#include "core/local_save.h"
#include "core/send.h"
#include "platform/log/log.h"

// Grade 3 gives 100 * 6^2 = 3600. The grade is widened to 64 bits before 1 is taken off, so even
// the lowest 32-bit grade cannot overflow.
int32_t GradeMgr::MaxExpFor(int32_t grade) {
  const float exponent = static_cast<float>(static_cast<int64_t>(grade) - 1);
  const float need = static_cast<float>(DefaultMaxExp) * std::pow(6.0f, exponent);
  return TruncToInt32(need);
}

void GradeMgr::MaxExpCalculation() {
  m_maxExp = MaxExpFor(m_curGrade);
}

// Assigns the fields directly instead of using the setters, so loading sends no message, reports
// no level-up and leaves a corrected value unsaved.
void GradeMgr::Init() {
  m_curGrade = LocalSave::GetInt(SaveKey::GRADE, 1);
  m_curExp = LocalSave::GetInt(SaveKey::EXP, 0);
  // Below grade 1 nothing is needed for the next grade, and every catch would raise one.
  if (m_curGrade < 1) {
    engine::Log::Warning("GradeMgr: saved \"" + std::string(SaveKey::GRADE) + "\" " +
                         std::to_string(m_curGrade) + " is below 1; playing at grade 1");
    m_curGrade = 1;
  }
  if (m_curExp < 0) {
    engine::Log::Warning("GradeMgr: saved \"" + std::string(SaveKey::EXP) + "\" " +
                         std::to_string(m_curExp) + " is below 0; playing with 0");
    m_curExp = 0;
  }
  MaxExpCalculation();
}

void GradeMgr::AddExp(int32_t gain) {
  // Added in 64 bits, because a 32-bit sum could overflow before the range check sees it.
  const int64_t sum = static_cast<int64_t>(m_curExp) + gain;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  if (sum > kMax || sum < kMin)
    engine::Log::Warning("GradeMgr: \"" + std::string(SaveKey::EXP) + "\" " +
                         std::to_string(m_curExp) + " + " + std::to_string(gain) +
                         " leaves the 32-bit range; held at " +
                         std::to_string(sum > kMax ? kMax : kMin));
  SetCurExp(static_cast<int32_t>(std::clamp(sum, kMin, kMax)));
}

namespace {
// Differences of any two grades or experience amounts, without signed overflow.
int32_t WrappingDiff(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

void GradeMgr::SetCurGrade(int32_t grade) {
  const int32_t old = m_curGrade;
  m_curGrade = grade;
  LocalSave::SetInt(SaveKey::GRADE, m_curGrade);
  // The requirement is renewed before the message goes out, so a GradeChange listener already
  // reads the new m_maxExp.
  MaxExpCalculation();
  Send::SendMsg(SendType::GradeChange, {WrappingDiff(grade, old), grade});
  AnalyticsMgr::DesignEvent("LevelUp:" + std::to_string(grade));
}

// At grade 1 with 90 experience, writing 120 reaches the 100 needed: 20 is kept, the grade becomes
// 2, and ExpChange carries 30, 20 and 600.
void GradeMgr::SetCurExp(int32_t exp) {
  const int32_t change = WrappingDiff(exp, m_curExp);
  m_curExp = exp;
  if (exp >= m_maxExp) {
    // The remainder must be taken before SetCurGrade, which replaces m_maxExp with the next
    // grade's requirement.
    m_curExp = exp - m_maxExp;
    SetCurGrade(m_curGrade == std::numeric_limits<int32_t>::max() ? m_curGrade : m_curGrade + 1);
  }
  LocalSave::SetInt(SaveKey::EXP, m_curExp);
  Send::SendMsg(SendType::ExpChange, {change, m_curExp, m_maxExp});
}

float GradeMgr::GetExpProgress() const {
  return static_cast<float>(m_curExp) / static_cast<float>(m_maxExp);
}
