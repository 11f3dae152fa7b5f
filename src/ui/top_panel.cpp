/*
 * Keeps the grade, experience and currency displays in step with the model. OnPreOpen draws
 * everything once; after that the messages registered in InitMsg call RefreshGrade or
 * RefreshCurrency, which read the current values from the managers and ignore the message's
 * arguments. ShowFlyCoin is the exception: it takes its data from the message and passes it to the
 * showFlyEffect hook. InitCtrl has to run first, since the other methods use the controls it
 * finds.
 */
#include "ui/top_panel.h"

#include "core/ac_num_mgr.h"
#include "model/currency_mgr.h"
#include "model/grade_mgr.h"
#include "ui/setting_window.h"
#include "ui/util.h"

namespace {

// InitMsg and ClearMsg both loop over these lists, so a message added here is registered and
// unregistered alike.
constexpr SendType kGradeMsgs[] = {SendType::GradeChange, SendType::ExpChange};
constexpr SendType kCurrencyMsgs[] = {SendType::GoldChange, SendType::FishCoinChange,
                                      SendType::DiamondChange};

}  // namespace

void TopPanel::InitCtrl() {
  engine::SceneObject* go = &GameObject();
  imgLvFill = Util::GetChildControl<engine::Image>(go, "bgLv/fill");
  txtLv = Util::GetChildControl<engine::Text>(go, "bgLv/imgLv/txtLv");
  txtExp = Util::GetChildControl<engine::Text>(go, "bgLv/txtLvExp");
  // GetChild returns a node or null, so the object is taken only when the node was found.
  if (engine::Node* n = Util::GetChild(go, "bgLv/ef_LevelUp")) psLvUp = &n->Object();
  imgCoin = Util::GetChildControl<engine::Image>(go, "bgCoin/imgCoin");
  txtCoins = Util::GetChildControl<engine::Text>(go, "bgCoin/txtCoins");
  btnCoinAdd = Util::GetChildControl<engine::Button>(go, "bgCoin/btnAdd");
  imgFishCoin = Util::GetChildControl<engine::Image>(go, "bgCoinFish/imgCoinFish");
  txtFishCoin = Util::GetChildControl<engine::Text>(go, "bgCoinFish/txtCoinsish");
  btnFishCoinAdd = Util::GetChildControl<engine::Button>(go, "bgCoinFish/btnAdd");
  imgDiamond = Util::GetChildControl<engine::Image>(go, "bgDiamond/imgDiamond");
  txtDiamond = Util::GetChildControl<engine::Text>(go, "bgDiamond/txtCoins");
  btnDiamondAdd = Util::GetChildControl<engine::Button>(go, "bgDiamond/btnAdd");
  btnSetting = Util::GetChildControl<engine::Button>(go, "btnSetting");
}

void TopPanel::OnPreOpen() {
  RefreshGrade();
  RefreshCurrency();
}

void TopPanel::InitMsg() {
  // The "+" buttons are there to be seen; tapping them does nothing.
  if (btnSetting)
    btnSetting->onClick.AddListener([] { WindowMgr::Instance().OpenWindow<SettingWindow>(); },
                                    this);
  // Either message redraws the whole grade display, because a new grade also changes the
  // experience and its maximum.
  for (SendType t : kGradeMsgs)
    Send::RegisterMsg(t, BroadcastCallBack::Of(this, &TopPanel::OnGradeMsg));
  for (SendType t : kCurrencyMsgs)
    Send::RegisterMsg(t, BroadcastCallBack::Of(this, &TopPanel::OnCurrencyMsg));
  Send::RegisterMsg(SendType::ShowFlyCoin, BroadcastCallBack::Of(this, &TopPanel::ShowFlyCoin));
}

void TopPanel::ClearMsg() {
  if (btnSetting) btnSetting->onClick.RemoveListeners(this);
  // Each callback is built again from the same object and method as in InitMsg; the two must stay
  // matched for the registration to be removed.
  for (SendType t : kGradeMsgs)
    Send::UnregisterMsg(t, BroadcastCallBack::Of(this, &TopPanel::OnGradeMsg));
  for (SendType t : kCurrencyMsgs)
    Send::UnregisterMsg(t, BroadcastCallBack::Of(this, &TopPanel::OnCurrencyMsg));
  Send::UnregisterMsg(SendType::ShowFlyCoin, BroadcastCallBack::Of(this, &TopPanel::ShowFlyCoin));
}

void TopPanel::RefreshGrade() {
  GradeMgr& grade = GradeMgr::Instance();
  Util::SetText(txtLv, "{0}", {std::to_string(grade.CurGrade())});
  // Current experience over the amount needed, both shortened by ACNum; the bar below takes its
  // fill from the manager and not from these texts.
  Util::SetText(
      txtExp, "{0}/{1}",
      {AcNumMgr::ACNum(grade.CurExp(), false, 3), AcNumMgr::ACNum(grade.m_maxExp, false, 4)});
  if (imgLvFill) imgLvFill->SetFillAmount(grade.GetExpProgress());
}

// All three counters are redrawn whichever currency changed.
void TopPanel::RefreshCurrency() {
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  Util::SetText(txtCoins, "{0}", {AcNumMgr::ACNum(wallet.Gold(), false, 3)});
  Util::SetText(txtFishCoin, "{0}", {AcNumMgr::ACNum(wallet.FishCoin(), false, 3)});
  Util::SetText(txtDiamond, "{0}", {AcNumMgr::ACNum(wallet.Diamond(), false, 3)});
}

engine::Image* TopPanel::FlyTarget(CurrencyType type, std::string& sprite) const {
  switch (type) {
    case CurrencyType::FishCoin:
      sprite = "CoinFish@2x";
      return imgFishCoin;
    case CurrencyType::Diamond:
      sprite = "coinDiamond@2x";
      return imgDiamond;
    // Gold takes this branch, and so does a currency without a case of its own, which would then
    // fly to the gold counter.
    default:
      sprite = "iconCoin@2x";
      return imgCoin;
  }
}

// The sender gives the currency type, the world start position and the number of coins, in that
// order.
void TopPanel::ShowFlyCoin(const SendArgs& args) {
  auto type = ArgAt(args, 0).AsEnum<CurrencyType>();
  engine::Vec3 start = ArgAt(args, 1).AsVec3();
  int32_t count = ArgAt(args, 2).AsInt();
  std::string sprite;
  engine::Image* target = FlyTarget(type, sprite);
  // Without a target icon the flight ends at the origin.
  engine::Vec3 final = target ? target->Transform().Position() : engine::Vec3{};
  // The hook is static and may be unset, in which case no coins fly. The gain passed is 0, since
  // the counters change through the currency messages.
  if (showFlyEffect) showFlyEffect(0, start, final, count, sprite);
}
