/*
 * Drives the tutorial from the saved step number, which matches the TutorialType values.
 * CheckTutorial announces a due step and sets inShow; NextTutorial accepts only that step, saves
 * the next number and checks again. Each gold change also triggers a check, so the upgrade step
 * appears once the boat becomes affordable.
 */
#include "model/tutorial_mgr.h"

#include "core/local_save.h"
#include "model/boat_mgr.h"
#include "model/map_mgr.h"

std::string_view EnumMemberName(TutorialType type) {
  switch (type) {
    case TutorialType::DragCtrl:
      return "DragCtrl";
    case TutorialType::Upgrade:
      return "Upgrade";
  }
  return "";
}

void TutorialMgr::Init() {
  m_tutorialID = LocalSave::GetInt(SaveKey::TUTORIAL_ID, 0);
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(this, &TutorialMgr::GoldChange));
}

void TutorialMgr::Clear() {
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of(this, &TutorialMgr::GoldChange));
}

void TutorialMgr::SetTutorialID(int32_t id) {
  m_tutorialID = id;
  LocalSave::SetInt(SaveKey::TUTORIAL_ID, id);
  Send::SendMsg(SendType::TutorialChange);
}

// From step 2 on neither branch matches, so a finished tutorial stays silent.
void TutorialMgr::CheckTutorial() {
  if (m_tutorialID == 0) {
    inShow = true;
    Send::SendMsg(SendType::CheckTutorial, {TutorialType::DragCtrl});
  } else if (m_tutorialID == 1) {
    BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID());
    if (boat && boat->DataCanUpgrade()) {
      inShow = true;
      Send::SendMsg(SendType::CheckTutorial, {TutorialType::Upgrade});
    }
  }
}

void TutorialMgr::NextTutorial(TutorialType curType) {
  if (!inShow || static_cast<int32_t>(curType) != m_tutorialID) return;
  // Cleared before the step changes, so a TutorialChange listener does not see the finished step
  // as still showing.
  inShow = false;
  SetTutorialID(static_cast<int32_t>(curType) + 1);
  CheckTutorial();
}

void TutorialMgr::GoldChange(const SendArgs&) {
  CheckTutorial();
}
