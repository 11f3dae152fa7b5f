#pragma once
// The two-step tutorial: steer by dragging, then buy an upgrade. Decides when a step is due and
// announces it; the step reached is saved, so a player who quits resumes where they were.
#include <cstdint>
#include <string_view>

#include "core/send.h"
#include "core/singleton.h"

enum class TutorialType : int32_t { DragCtrl = 0, Upgrade = 1 };

inline std::string_view EnumTypeName(TutorialType) {
  return "TutorialType";
}
std::string_view EnumMemberName(TutorialType type);

class TutorialMgr : public Singleton<TutorialMgr> {
 public:
  void Init();
  void Clear();

  int32_t TutorialID() const { return m_tutorialID; }
  void SetTutorialID(int32_t id);
  // Announces the due step (CheckTutorial); the upgrade step only while an upgrade is affordable.
  void CheckTutorial();
  // The player did curType: completes it if it is the step being shown.
  void NextTutorial(TutorialType curType);

  bool inShow = false;

 private:
  void GoldChange(const SendArgs& args);
  int32_t m_tutorialID = 0;
};
