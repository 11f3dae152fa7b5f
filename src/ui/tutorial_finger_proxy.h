#pragma once
// A tutorial hint placed in the main window: its first child shows while the tutorial asks
// for its step and hides as soon as the tutorial moves on.
#include "core/send.h"
#include "model/tutorial_mgr.h"
#include "platform/scene/component.h"

class TutorialFingerProxy : public engine::Component {
 public:
  TutorialType tutorialType = TutorialType::DragCtrl;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowHint(bool show);
  void CheckTutorial(const SendArgs& args);
  void TutorialChange(const SendArgs&) { ShowHint(false); }
};
