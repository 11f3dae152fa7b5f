/*
 * Ties the main screen together: it finds the controls and panels, passes the window's hooks on to
 * the panels, and turns pointer events into steering messages. InitCtrl has to run first, since
 * the other methods work on the pointers it fills and skip those that are null. One flag,
 * clickWorldUI, is set at the press and decides whether the rest of that gesture steers.
 * Broadcasts drive the upgrade badge, the control blocker and the cargo-full notice.
 */
#include "ui/main_window.h"

#include "model/boat_mgr.h"
#include "model/map_mgr.h"
#include "model/tutorial_mgr.h"
#include "platform/tween/tween.h"
#include "ui/boat_cargo_panel.h"
#include "ui/gift_proxy.h"
#include "ui/hp_panel.h"
#include "ui/joystick_proxy.h"
#include "ui/top_panel.h"
#include "ui/upgrade_window.h"
#include "ui/util.h"
#include "world/camera_mgr.h"

namespace {

// Finds the node at path and returns its Panel, with InitCtrl already run so that its own controls
// are looked up before any other hook is called. Null when the window has no such node, which is
// why callers test each panel before use.
template <class Panel>
Panel* TakePanel(engine::SceneObject* window, const char* path) {
  engine::Node* node = Util::GetChild(window, path);
  if (!node) return nullptr;
  Panel* panel = Util::AddMissingComponent<Panel>(&node->Object());
  panel->InitCtrl();
  return panel;
}

}  // namespace

void MainWindow::InitCtrl() {
  engine::SceneObject* go = &GameObject();
  etCtrl = Util::GetChildControl<engine::EventTrigger>(go, "Root/etCtrl");
  joystick = TakePanel<JoystickProxy>(go, "Root/Joystick");
  topPanel = TakePanel<TopPanel>(go, "Root/TopMenu");
  hpPanel = TakePanel<HPPanel>(go, "Root/HP");
  cargoPanel = TakePanel<BoatCargoPanel>(go, "Root/BoatCargo");
  giftProxy = TakePanel<GiftProxy>(go, "Root/Gift");
  btnUpgrade = Util::GetChildControl<engine::Button>(go, "Root/btnUpgrade");
  if (engine::Node* n = Util::GetChild(go, "Root/btnUpgrade/imgTip")) {
    upgradeTip = &n->Object();
    upgradeTip->SetActive(false);
  }
  txtFullTip = Util::GetChildControl<engine::Text>(go, "Root/txtFullTip");
  if (txtFullTip) {
    txtFullTip->GameObject().SetActive(false);
    // Taken before any animation has moved the text; CapacityFull returns to this position at each
    // run.
    defaultTipPos = txtFullTip->Transform().LocalPosition();
  }
  imgLockCtrl = Util::GetChildControl<engine::Image>(go, "imgLockCtrl");
  if (imgLockCtrl) imgLockCtrl->GameObject().SetActive(false);
}

void MainWindow::OnPreOpen() {
  if (topPanel) topPanel->OnPreOpen();
  // The hull panel's OnPreOpen and OnOpen are empty, so its text is filled by a direct refresh
  // here.
  if (hpPanel) hpPanel->RefreshUI();
  if (cargoPanel) cargoPanel->OnPreOpen();
  CheckUpgrade();
}

void MainWindow::OnOpen() {
  if (topPanel) topPanel->OnOpen();
  if (cargoPanel) cargoPanel->OnOpen();
}

void MainWindow::InitMsg() {
  using engine::EventTriggerType;
  // Passing this as the owner lets ClearMsg remove the listeners without keeping the lambdas.
  // Whatever is added in this method needs its counterpart there.
  Util::AddListener(
      etCtrl, EventTriggerType::PointerDown, [this](auto& d) { OnCtrlDown(d); }, this);
  Util::AddListener(
      etCtrl, EventTriggerType::Drag, [this](auto& d) { OnCtrlDrag(d); }, this);
  Util::AddListener(
      etCtrl, EventTriggerType::PointerUp, [this](auto& d) { OnCtrlUp(d); }, this);
  if (btnUpgrade) btnUpgrade->onClick.AddListener([this] { OnUpgradeClick(); }, this);
  if (topPanel) topPanel->InitMsg();
  if (hpPanel) hpPanel->InitMsg();
  if (cargoPanel) cargoPanel->InitMsg();
  if (giftProxy) giftProxy->InitMsg();
  Send::RegisterMsg(SendType::LockCtrl, BroadcastCallBack::Of(this, &MainWindow::LockCtrl));
  Send::RegisterMsg(SendType::CapacityFull, BroadcastCallBack::Of(this, &MainWindow::CapacityFull));
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(this, &MainWindow::GoldChange));
  Send::RegisterMsg(SendType::BoatUpgrade, BroadcastCallBack::Of(this, &MainWindow::BoatUpgrade));
}

void MainWindow::ClearMsg() {
  using engine::EventTriggerType;
  for (EventTriggerType t :
       {EventTriggerType::PointerDown, EventTriggerType::Drag, EventTriggerType::PointerUp})
    Util::RemoveListener(etCtrl, t, this);
  if (btnUpgrade) btnUpgrade->onClick.RemoveListeners(this);
  if (topPanel) topPanel->ClearMsg();
  if (hpPanel) hpPanel->ClearMsg();
  if (cargoPanel) cargoPanel->ClearMsg();
  if (giftProxy) giftProxy->ClearMsg();
  Send::UnregisterMsg(SendType::LockCtrl, BroadcastCallBack::Of(this, &MainWindow::LockCtrl));
  Send::UnregisterMsg(SendType::CapacityFull,
                      BroadcastCallBack::Of(this, &MainWindow::CapacityFull));
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of(this, &MainWindow::GoldChange));
  Send::UnregisterMsg(SendType::BoatUpgrade, BroadcastCallBack::Of(this, &MainWindow::BoatUpgrade));
}

void MainWindow::CheckUpgrade() {
  BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID());
  // The badge is also hidden when the current map has no boat. This runs before opening and again
  // on each GoldChange and BoatUpgrade message.
  if (upgradeTip) upgradeTip->SetActive(boat && boat->DataCanUpgrade());
}

void MainWindow::OnUpgradeClick() {
  TutorialMgr::Instance().NextTutorial(TutorialType::Upgrade);
  WindowMgr::Instance().OpenWindow<UpgradeWindow>();
}

void MainWindow::OnCtrlDown(engine::PointerEventData& data) {
  if (!joystick) return;
  TutorialMgr::Instance().NextTutorial(TutorialType::DragCtrl);
  // A press that hits an interface element in the world is not a steering press: the joystick
  // stays where it is, and the drags and the release of that gesture send nothing.
  clickWorldUI = CameraMgr::Instance().WorldUIRay(true, data.position);
  if (clickWorldUI) return;
  Send::SendMsg(SendType::CtrlDown, {joystick->CtrlDown(data)});
}

void MainWindow::OnCtrlDrag(engine::PointerEventData& data) {
  if (!joystick || clickWorldUI) return;
  Send::SendMsg(SendType::CtrlDrag, {joystick->CtrlDrag(data)});
}

void MainWindow::OnCtrlUp(engine::PointerEventData& data) {
  if (!joystick) return;
  // The flag still holds the result of the press here, so CtrlUp goes out only for a gesture that
  // was allowed to steer. The ray below overwrites it, so this test has to come first.
  if (!clickWorldUI) Send::SendMsg(SendType::CtrlUp, {joystick->CtrlUp(data)});
  clickWorldUI = CameraMgr::Instance().WorldUIRay(false, data.position);
}

void MainWindow::LockCtrl(const SendArgs& args) {
  if (imgLockCtrl) imgLockCtrl->GameObject().SetActive(ArgAt(args, 0).AsBool());
}

void MainWindow::CapacityFull(const SendArgs&) {
  if (!txtFullTip) return;
  engine::Node& node = txtFullTip->Transform();
  // The notice can be asked for again while it is still moving. The running tweens are stopped and
  // the position and scale reset, so that the new run starts from the beginning and an old
  // completion does not hide it halfway.
  engine::Tween::Kill(node.Object());
  node.SetLocalPosition(defaultTipPos);
  node.SetLocalScale(engine::Vec3::Zero());
  txtFullTip->GameObject().SetActive(true);
  engine::Text* text = txtFullTip;
  auto alpha = [text] { return text->color.a; };
  auto setAlpha = [text](float a) { text->color.a = a; };
  engine::Tween::To(alpha, setAlpha, 1, 0.1f).SetLink(node.Object());
  engine::Tween::LocalMoveY(node, defaultTipPos.y + 100, 0.75f);
  // The text grows for 0.5 seconds, then fades for 1 second and is switched off, about 1.5 seconds
  // in all. The 100-unit rise takes 0.75 seconds and so ends during the fade.
  engine::Tween::Scale(node, 1.0f, 0.5f).OnComplete([text, alpha, setAlpha] {
    engine::Tween::To(alpha, setAlpha, 0, 1.0f).SetLink(text->GameObject()).OnComplete([text] {
      text->GameObject().SetActive(false);
    });
  });
}
