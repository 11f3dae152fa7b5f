/*
 * Runs a timer that alternately offers and withdraws a gift button. Update adds up curTime and
 * calls ShowBtn when the phase is over; ShowBtn flips isShow, restarts the timer and scales the
 * button in or out, drawing a new gift and reward on each show. A tap ends the offer early and
 * passes the stored gift and reward to the gift window.
 */
#include "ui/gift_proxy.h"

#include "core/ac_num_mgr.h"
#include "core/sound_mgr.h"
#include "core/tool_mgr.h"
#include "model/boat_mgr.h"
#include "model/map_mgr.h"
#include "platform/loop/time.h"
#include "ui/util.h"

void GiftProxy::InitCtrl() {
  btnGift = Util::GetChildControl<engine::Button>(&GameObject(), "btnGift");
  m_anim = Util::GetChildControl<engine::Animator>(&GameObject(), "btnGift");
  imgIcon = Util::GetChildControl<engine::Image>(&GameObject(), "btnGift");
  imgFill = Util::GetChildControl<engine::Image>(&GameObject(), "btnGift/bgFill/fill");
  imgCoinIcon = Util::GetChildControl<engine::Image>(&GameObject(), "btnGift/bgFill/imgCoin");
  txtCoin = Util::GetChildControl<engine::Text>(&GameObject(), "btnGift/bgFill/txtCoin");
  giftList = {GiftType::Coin, GiftType::FishCoin};
  if (btnGift) {
    // Saved before the first pop, since ShowBtn shrinks the node to zero and needs the full size
    // to return to.
    defaultScale = btnGift->Transform().LocalScale();
    btnGift->GameObject().SetActive(false);
  }
}

void GiftProxy::InitMsg() {
  if (btnGift) btnGift->onClick.AddListener([this] { OnGiftClick(); }, this);
}

void GiftProxy::ClearMsg() {
  if (btnGift) btnGift->onClick.RemoveListeners(this);
}

void GiftProxy::Update() {
  curTime += engine::Time::DeltaTime();
  if (isShow) {
    if (imgFill) imgFill->SetFillAmount(1 - curTime / hideTime);
    if (curTime >= hideTime) ShowBtn(false);
  } else if (curTime >= showTime) {
    ShowBtn(true);
  }
}

void GiftProxy::ShowBtn(bool show) {
  // A repeated call must not restart the timer or the tween.
  if (show == isShow) return;
  isShow = show;
  curTime = 0;
  if (m_anim) {
    m_anim->Rebind();
    // The animator sits on the object the tween scales, so it stays off until the tween completes.
    m_anim->SetEnabled(false);
  }
  if (!btnGift) return;
  engine::Node& node = btnGift->Transform();
  if (show) {
    curGiftType = giftList[ToolMgr::Instance().Range(0, static_cast<int>(giftList.size()))];
    Util::SetSprite(imgCoinIcon, GiftIconSprite(curGiftType), "UI");
    reward = CountReward();
    Util::SetText(txtCoin, "{0}", {AcNumMgr::ACNum(reward, false, 3)});
    node.SetLocalScale(engine::Vec3::Zero());
    btnGift->GameObject().SetActive(true);
    SoundMgr::Instance().PlaySound("ADBtn");
  } else {
    node.SetLocalScale(defaultScale);
  }
  tweener.Kill();
  tweener = engine::Tween::Scale(node, show ? defaultScale : engine::Vec3::Zero(), kPopTime);
  tweener.SetLink(*this).OnComplete([this] {
    if (!isShow && btnGift) btnGift->GameObject().SetActive(false);
    if (m_anim) m_anim->SetEnabled(true);
  });
}

double GiftProxy::CountReward() const {
  if (curGiftType == GiftType::FishCoin) return 2;
  BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID());
  BoatData* speed = boat ? boat->GetData(BoatDataType::FishSpeed) : nullptr;
  double v = speed ? speed->GetValue(0) : 0;
  // Worked in 32-bit floats as the balance was tuned: 15 times the fishing speed.
  float tenth = static_cast<float>(v / 10);
  // A speed of 4 gives a tenth of 0.4, then 2 / 0.4 = 5 and 300 / 5 = 60. At speed 0 the inner
  // division gives infinity, and the reward is 0.
  float r = 300.0f / (2.0f / tenth);
  return static_cast<double>(r);
}

void GiftProxy::OnGiftClick() {
  // The button stays active while it shrinks, but isShow is already false then, so a second tap
  // does nothing.
  if (!isShow) return;
  ShowBtn(false);
  if (GiftWindow* win = GiftWindow::Instance()) win->OpenWindow(curGiftType, reward);
}
