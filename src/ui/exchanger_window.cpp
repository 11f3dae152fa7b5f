/*
 * Fills a window with trade rows and carries out a trade when a row's button is tapped. OnPreOpen
 * calls RefreshList, which gives each row an amount and a rate through SetData. The row keeps
 * both, and its click handler checks the wallet against them and moves the coins.
 */
#include "ui/exchanger_window.h"

#include <cmath>

#include "core/ac_num_mgr.h"
#include "core/analytics_mgr.h"
#include "core/send.h"
#include "model/currency_mgr.h"
#include "ui/msg_tip_window.h"
#include "ui/pattern_row.h"
#include "ui/util.h"

ExchangeView::ExchangeView(engine::SceneObject* row) : go(row) {
  imgCoin1 = Util::GetChildControl<engine::Image>(go, "iconCoinFish");
  imgCoin2 = Util::GetChildControl<engine::Image>(go, "iconCoin");
  txtCoin1 = Util::GetChildControl<engine::Text>(go, "iconCoinFish/txtCoinFish");
  txtCoin2 = Util::GetChildControl<engine::Text>(go, "iconCoin/txtCoin");
  btnExchange = Util::GetChildControl<engine::Button>(go, "btnExchange");
  // Hooked once when the row is built, unlike the close button, which InitMsg and ClearMsg hook
  // and unhook.
  if (btnExchange) btnExchange->onClick.AddListener([this] { OnExchangeClick(); }, this);
}

void ExchangeView::SetData(double value, double mul) {
  coin1Value = value;
  coin2Mul = mul;
  Util::SetText(txtCoin1, "{0}", {AcNumMgr::ACNum(value, false, 3)});
  Util::SetText(txtCoin2, "{0}", {AcNumMgr::ACNum(value * mul, false, 3)});
  if (go) go->SetActive(true);
}

void ExchangeView::ClearData() {
  if (go) go->SetActive(false);
}

void ExchangeView::OnExchangeClick() {
  CurrencyMgr& wallet = CurrencyMgr::Instance();
  // A balance equal to the price is enough. On the row for 10, 10 fish coins leave and 10 * 100 =
  // 1000 gold arrives.
  if (coin1Value <= wallet.FishCoin()) {
    wallet.AddFishCoin(-coin1Value);
    wallet.AddCoin(coin1Value * coin2Mul, GoldReason::Exchange);
    engine::Vec3 from = btnExchange ? btnExchange->Transform().Position() : engine::Vec3{};
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Coin, from, int32_t{20}});
    // The integer cast keeps decimals out of the event name: to_string of the double 10 would give
    // 10.000000.
    AnalyticsMgr::DesignEvent("ExchangeFishCoin:" +
                              std::to_string(static_cast<int64_t>(std::trunc(coin1Value))));
  } else {
    MsgTipWindow::Show("Not much fish coin");
  }
}

void ExchangerWindow::InitCtrl() {
  btnClose = Util::GetChildControl<engine::Button>(&GameObject(), "Root/Panel/btnClose");
  viewPrefab = Util::GetChild(&GameObject(), kPatternPath);
  if (viewPrefab) viewPrefab->Object().SetActive(false);
}

void ExchangerWindow::OnPreOpen() {
  RefreshList();
}

void ExchangerWindow::InitMsg() {
  if (btnClose)
    btnClose->onClick.AddListener([] { WindowMgr::Instance().CloseWindow<ExchangerWindow>(); },
                                  this);
}

void ExchangerWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.RemoveListeners(this);
}

void ExchangerWindow::RefreshList() {
  size_t i = 0;
  for (; i < kOfferCount; ++i) {
    ExchangeView* view = RowAt(viewList, i, WindowName(), kPatternPath, viewPrefab);
    if (!view) break;
    // The powers 10^0, 10^1 and 10^2 price the rows at 1, 10 and 100 fish coins for 100, 1000 and
    // 10000 gold.
    view->SetData(std::pow(10.0, static_cast<double>(i)), kGoldPerFishCoin);
  }
  ClearRowsFrom(viewList, i);
}
