/*
 * Offers a gift of coins or fish coins and pays it out when a rewarded advert reports success.
 * Opening stores the currency, the amount and the matching advert kind in the window's fields, and
 * the opening hooks read them to fill the icon, the amount and the display event. The collect
 * button starts the advert, whose callback credits the wallet and closes the window; the close
 * button closes it without crediting anything.
 */
#include "ui/gift_window.h"

#include <cmath>
#include <string>

#include "core/ac_num_mgr.h"
#include "core/analytics_mgr.h"
#include "core/send.h"
#include "core/sound_mgr.h"
#include "model/currency_mgr.h"
#include "ui/util.h"

const char* GiftIconSprite(GiftType type) {
  return type == GiftType::FishCoin ? "CoinFish@2x" : "iconCoin@2x";
}

void GiftWindow::OpenWindow(GiftType _type, double _reward) {
  // Set before the window is opened, because OnPreOpen and OnOpen read these fields.
  giftType = _type;
  reward = _reward;
  ADType = _type == GiftType::FishCoin ? Tern::ADType::FreeFishCoin : Tern::ADType::FreeCoin;
  WindowMgr::Instance().OpenWindow<GiftWindow>();
}

void GiftWindow::InitCtrl() {
  btnClose = Util::GetChildControl<engine::Button>(&GameObject(), "Root/Panel/btnClose");
  imgIcon = Util::GetChildControl<engine::Image>(&GameObject(), "Root/imgIcon");
  imgCoin = Util::GetChildControl<engine::Image>(&GameObject(), "Root/imgCoin");
  txtCoin = Util::GetChildControl<engine::Text>(&GameObject(), "Root/imgCoin/txtCoin");
  btnCollect = Util::GetChildControl<engine::Button>(&GameObject(), "Root/btnCollect");
}

void GiftWindow::OnPreOpen() {
  Util::SetSprite(imgCoin, GiftIconSprite(giftType), "UI");
  Util::SetText(txtCoin, "{0}", {AcNumMgr::ACNum(reward, false, 3)});
}

void GiftWindow::OnOpen() {
  AnalyticsMgr::DesignEvent("ad_" + std::string(Tern::ADTypeName(ADType)) + "_BtnDisplay");
}

void GiftWindow::InitMsg() {
  if (btnClose) btnClose->onClick.AddListener([this] { CloseWindow(); }, this);
  if (btnCollect) btnCollect->onClick.AddListener([this] { OnCollectClick(); }, this);
}

void GiftWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.RemoveListeners(this);
  if (btnCollect) btnCollect->onClick.RemoveListeners(this);
}

void GiftWindow::OnCollectClick() {
  // The window stays open while the advert plays; the reward comes through SuccessAD.
  Tern::AdManager::Instance().ShowReward(
      ADType, [this] { SuccessAD(); }, nullptr);
}

void GiftWindow::SuccessAD() {
  SoundMgr::Instance().PlaySound("EnterBox");
  engine::Vec3 from = Transform().Position();
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  if (giftType == GiftType::Coin) {
    wallet.AddCoin(reward, GoldReason::Gift);
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Coin, from, int32_t{20}});
  } else {
    // The wallet gets the full amount, while the message carries it with the fraction cut off: a
    // reward of 7.9 credits 7.9 and sends 7. The coin branch sends 20 whatever the reward is.
    wallet.AddFishCoin(reward);
    Send::SendMsg(SendType::ShowFlyCoin,
                  {CurrencyType::FishCoin, from, static_cast<int32_t>(std::trunc(reward))});
  }
  CloseWindow();
}
