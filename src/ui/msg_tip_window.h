#pragma once
// The one-line tip shown across the game ("Not much cash", "AD not ready"); it closes itself.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "platform/routines/routine.h"
#include "ui/base_window.h"

class MsgTipWindow : public BaseWindowWrapper<MsgTipWindow> {
 public:
  engine::Text* txtTitle = nullptr;
  engine::Animator* m_anim = nullptr;
  engine::Button* btnClose = nullptr;
  float curTime = 0;
  float closeTime = 1.5f;
  engine::Node* BG = nullptr;
  engine::RoutineHandle coDelay;

  void ShowTip(const std::string& titleStr, const std::vector<std::string>& objs = {});
  // Logs "Tip: <text>" and shows it, so headless runs record what the player would have read.
  static void Show(const std::string& text);
  // Tips shown since the program started, and the text of the last: what the balance report
  // and the soak count, to tell a tip a tap asked for from one that came on its own.
  static uint64_t ShownCount();
  static const std::string& LastText();

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void OnCloseClick();

 protected:
  void OnUpdate() override;

 private:
  static engine::Routine CloseRoutine();
};
