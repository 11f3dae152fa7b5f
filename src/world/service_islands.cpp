/*
 * Shows and hides an island's control as the player comes and goes, and opens a window on a click.
 * Init has the subclass find its nodes through FindControls; InitMsg then attaches the click,
 * Update watches the range, and ShowTip runs the scaling. InitMsg needs button_ to be set, so the
 * controls must be found first. The fish farm also keeps a fill image in step with its progress.
 */
#include "world/service_islands.h"

#include "model/fish_farm_mgr.h"
#include "model/map_mgr.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "platform/scene/scene_object.h"
#include "ui/window_mgr.h"

namespace {
constexpr float kTipTime = 0.25f;
}  // namespace

void ServiceIsland::UseButtonAsAnimated(const char* buttonPath) {
  engine::Node* b = Transform().Find(buttonPath);
  button_ = b ? b->Object().GetComponent<engine::Button>() : nullptr;
  animated_ = b;
  if (b) {
    // The full scale must be read before ShowTip first sets the node to zero, as it is the goal of
    // later growth.
    shownScale_ = b->LocalScale();
    b->Object().SetActive(false);
  }
}

// Here the whole tip is scaled, while the button is looked up separately for its click.
void ServiceIsland::UseTipAsAnimated(const char* tipPath, const char* buttonPath) {
  animated_ = Transform().Find(tipPath);
  if (animated_) {
    shownScale_ = animated_->LocalScale();
    animated_->Object().SetActive(false);
  }
  engine::Node* b = Transform().Find(buttonPath);
  button_ = b ? b->Object().GetComponent<engine::Button>() : nullptr;
}

void ServiceIsland::Init() {
  FindControls();
  BaseIsland::Init();
}

void ServiceIsland::InitMsg() {
  if (listening_ || !button_) return;
  listening_ = true;
  std::string name = WindowName();
  // The name is captured by value; `this` serves as the key by which ClearMsg removes the
  // listener.
  button_->onClick.AddListener([name] { WindowMgr::Instance().OpenWindow(name); }, this);
}

void ServiceIsland::ClearMsg() {
  if (listening_ && button_) button_->onClick.RemoveListeners(this);
  listening_ = false;
}

// ShowTip is called on a change of state alone; calling it every frame would keep restarting the
// tween.
void ServiceIsland::Update() {
  bool inRange = PlayerInRange();
  if (inRange && !showTip)
    ShowTip(true);
  else if (!inRange && showTip)
    ShowTip(false);
}

void ServiceIsland::ShowTip(bool show) {
  showTip = show;
  if (!animated_) return;
  if (show) {
    animated_->SetLocalScale({0, 0, 0});
    animated_->Object().SetActive(true);
  }
  // The earlier tween is stopped so that two do not drive the same scale.
  tweener.Kill();
  engine::Node* node = animated_;
  tweener = engine::Tween::Scale(*node, show ? shownScale_ : engine::Vec3::Zero(), kTipTime);
  tweener.SetLink(GameObject()).OnComplete([this, node] {
    // The flag is read when the tween ends, so a node that should be showing by then stays active.
    if (!showTip) node->Object().SetActive(false);
  });
}

void ExchangeIsland::FindControls() {
  tip = Transform().Find("land_1_2_tip");
  UseButtonAsAnimated("land_1_2_tip/Canvas/btnExchange");
}

void FishFarmIsland::FindControls() {
  engine::Node* fill = Transform().Find("coinCollect/Canvas/fillBg/fill");
  imgFill = fill ? fill->Object().GetComponent<engine::Image>() : nullptr;
  UseButtonAsAnimated("coinCollect/Canvas/btnExchange");
  farmInfo = FishFarmMgr::Instance().GetFishFarmInfo(MapMgr::Instance().m_curMapID);
  // Sets the fill at once, without waiting for the first coin message.
  RefreshCoin();
}

void FishFarmIsland::RefreshCoin() {
  if (imgFill && farmInfo) imgFill->fillAmount = farmInfo->GetProgress();
}

void FishFarmIsland::InitMsg() {
  ServiceIsland::InitMsg();
  // A separate flag is needed because the base leaves listening_ false when there is no button,
  // yet the fill must still follow the coins.
  if (farmListening_) return;
  farmListening_ = true;
  Send::RegisterMsg(SendType::FishFarmCoinChange,
                    BroadcastCallBack::Of(this, &FishFarmIsland::FishFarmCoinChange));
}

void FishFarmIsland::ClearMsg() {
  ServiceIsland::ClearMsg();
  if (!farmListening_) return;
  farmListening_ = false;
  // Names the same object and method pair that was registered.
  Send::UnregisterMsg(SendType::FishFarmCoinChange,
                      BroadcastCallBack::Of(this, &FishFarmIsland::FishFarmCoinChange));
}

void BotIsland::FindControls() {
  UseTipAsAnimated("land_3_tip", "land_3_tip/Canvas/Tip/btnExchange");
}

void BlackMarketIsland::FindControls() {
  UseTipAsAnimated("land_3_2tip", "land_3_2tip/Canvas/Tip/btnExchange");
}
