/*
 * Lists the current map's farm entries as rows and shows its uncollected coins on a bar, with a
 * button that collects them. OnPreOpen draws both parts. Afterwards each message redraws just its
 * own part: a gold change the rows, a farm coin change the bar, and an upgrade both.
 */
#include "ui/fish_farm_window.h"

#include <algorithm>
#include <cmath>

#include "core/ac_num_mgr.h"
#include "core/sound_mgr.h"
#include "model/currency_mgr.h"
#include "model/fish_farm_mgr.h"
#include "model/map_mgr.h"
#include "ui/pattern_row.h"
#include "ui/util.h"

namespace {

// Fetched again for each use rather than stored, so it follows the current map; callers must check
// for null.
FishFarmInfo* CurrentFarm() {
  return FishFarmMgr::Instance().GetFishFarmInfo(MapMgr::Instance().CurMapID());
}

}  // namespace

void FishFarmWindow::InitCtrl() {
  btnClose = Util::GetChildControl<engine::Button>(&GameObject(), "Root/Panel/btnClose");
  viewPrefab = Util::GetChild(&GameObject(), kPatternPath);
  if (viewPrefab) viewPrefab->Object().SetActive(false);
  imgFill = Util::GetChildControl<engine::Image>(&GameObject(), "Root/bgCollect/fillBg/fill");
  txtCoin = Util::GetChildControl<engine::Text>(&GameObject(), "Root/bgCollect/fillBg/txtCollect");
  btnCollect = Util::GetChildControl<engine::Button>(&GameObject(), "Root/bgCollect/btnCollect");
}

void FishFarmWindow::OnPreOpen() {
  RefreshList();
  RefshCoin();
}

void FishFarmWindow::InitMsg() {
  if (btnClose)
    btnClose->onClick.AddListener([] { WindowMgr::Instance().CloseWindow<FishFarmWindow>(); },
                                  this);
  if (btnCollect) btnCollect->onClick.AddListener([this] { OnCollectClick(); }, this);
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(this, &FishFarmWindow::GoldChange));
  Send::RegisterMsg(SendType::FishFarmUpgrade,
                    BroadcastCallBack::Of(this, &FishFarmWindow::FishFarmUpgrade));
  Send::RegisterMsg(SendType::FishFarmCoinChange,
                    BroadcastCallBack::Of(this, &FishFarmWindow::FishFarmCoinChange));
}

void FishFarmWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.RemoveListeners(this);
  if (btnCollect) btnCollect->onClick.RemoveListeners(this);
  Send::UnregisterMsg(SendType::GoldChange,
                      BroadcastCallBack::Of(this, &FishFarmWindow::GoldChange));
  Send::UnregisterMsg(SendType::FishFarmUpgrade,
                      BroadcastCallBack::Of(this, &FishFarmWindow::FishFarmUpgrade));
  Send::UnregisterMsg(SendType::FishFarmCoinChange,
                      BroadcastCallBack::Of(this, &FishFarmWindow::FishFarmCoinChange));
}

void FishFarmWindow::FishFarmUpgrade(const SendArgs&) {
  RefreshList();
  RefshCoin();
}

void FishFarmWindow::RefreshList() {
  FishFarmInfo* info = CurrentFarm();
  size_t i = 0;
  if (info) {
    for (const auto& entry : info->dataDic) {
      FishFarmView* view = RowAt(viewList, i, WindowName(), kPatternPath, viewPrefab);
      if (!view) break;
      view->SetData(entry.value.get());
      ++i;
    }
  }
  // Without a farm i stays 0 and rows are cleared from the first on; otherwise i is the number of
  // rows just filled.
  ClearRowsFrom(viewList, i);
}

void FishFarmWindow::RefshCoin() {
  FishFarmInfo* info = CurrentFarm();
  // Without a farm the text and bar keep their last values.
  if (!info) return;
  Util::SetText(txtCoin, "{0}", {AcNumMgr::ACNum(info->CurCoin(), false, 3)});
  if (imgFill) imgFill->SetFillAmount(info->GetProgress());
}

void FishFarmWindow::OnCollectClick() {
  FishFarmInfo* info = CurrentFarm();
  if (!info) return;
  // Read before CollectCoin, so the flying coins reflect the amount at the tap.
  double coin = info->CurCoin();
  info->CollectCoin();
  double whole = std::trunc(coin);
  // 7.9 coins send 7 flying and 350 send kMaxFlyCoins, 20. NaN is replaced first because clamp
  // would let it through, and the clamp precedes the cast because converting a double outside the
  // range of int is undefined.
  int n = static_cast<int>(
      std::clamp(std::isnan(whole) ? 0.0 : whole, 0.0, static_cast<double>(kMaxFlyCoins)));
  if (n > 0) SoundMgr::Instance().PlaySound("EnterBox");
  engine::Vec3 from = btnCollect ? btnCollect->Transform().Position() : engine::Vec3{};
  // Sent even when n is 0; only the sound is skipped then.
  Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Coin, from, static_cast<int32_t>(n)});
}
