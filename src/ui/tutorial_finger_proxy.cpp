/*
 * Shows or hides a hint on tutorial messages: CheckTutorial shows it when the step matches, and
 * TutorialChange hides it.
 */
#include "ui/tutorial_finger_proxy.h"

#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

void TutorialFingerProxy::Awake() {
  // Hidden from the start, whatever state the template left the child in.
  ShowHint(false);
  Send::RegisterMsg(SendType::CheckTutorial,
                    BroadcastCallBack::Of(this, &TutorialFingerProxy::CheckTutorial));
  Send::RegisterMsg(SendType::TutorialChange,
                    BroadcastCallBack::Of(this, &TutorialFingerProxy::TutorialChange));
}

void TutorialFingerProxy::OnDestroy() {
  // At shutdown the message hub may be gone before this component, and then there is nothing to
  // unregister from.
  if (!Send::HasInstance()) return;
  Send::UnregisterMsg(SendType::CheckTutorial,
                      BroadcastCallBack::Of(this, &TutorialFingerProxy::CheckTutorial));
  Send::UnregisterMsg(SendType::TutorialChange,
                      BroadcastCallBack::Of(this, &TutorialFingerProxy::TutorialChange));
}

void TutorialFingerProxy::ShowHint(bool show) {
  if (Transform().ChildCount() > 0) Transform().GetChild(0)->Object().SetActive(show);
}

void TutorialFingerProxy::CheckTutorial(const SendArgs& args) {
  // A message for another step leaves the hint as it is.
  if (ArgAt(args, 0).AsEnum<TutorialType>() == tutorialType) ShowHint(true);
}
