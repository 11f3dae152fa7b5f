/*
 * Shows the current map's upgrade entries as rows, plus a progress bar and a button that raises
 * the boat model. Opening the window and three kinds of message run RefreshList, which fills the
 * rows and then calls RefreshModel for the bar and button. Both look the map's info up again,
 * while the button's click uses curInfo, fetched in OnPreOpen. ClearMsg must undo exactly what
 * InitMsg registers.
 */
#include "ui/extra_upgrade_window.h"

#include "model/extra_mgr.h"
#include "model/map_mgr.h"
#include "ui/pattern_row.h"
#include "ui/util.h"

void ExtraUpgradeWindow::InitCtrl() {
  btnClose = Util::GetChildControl<engine::Button>(&GameObject(), "Root/Panel/btnClose");
  imgIcon = Util::GetChildControl<engine::Image>(&GameObject(), "Root/boats/boat_2");
  txtUpgrades = Util::GetChildControl<engine::Text>(&GameObject(), "Root/boats/fillBg/txtUpgrades");
  imgFill = Util::GetChildControl<engine::Image>(&GameObject(), "Root/boats/fillBg/fill");
  btnUpgrade = Util::GetChildControl<engine::Button>(&GameObject(), "Root/boats/btnUpgrade");
  viewPrefab = Util::GetChild(&GameObject(), kPatternPath);
  if (viewPrefab) viewPrefab->Object().SetActive(false);
}

void ExtraUpgradeWindow::OnPreOpen() {
  curInfo = ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().CurMapID());
  RefreshList();
}

void ExtraUpgradeWindow::InitMsg() {
  if (btnClose)
    btnClose->onClick.AddListener([] { WindowMgr::Instance().CloseWindow<ExtraUpgradeWindow>(); },
                                  this);
  if (btnUpgrade) btnUpgrade->onClick.AddListener([this] { OnModelUpgradeClick(); }, this);
  for (SendType t : {SendType::GoldChange, SendType::FishCoinChange, SendType::ExtraUpgrade})
    Send::RegisterMsg(t, BroadcastCallBack::Of(this, &ExtraUpgradeWindow::OnRefreshMsg));
}

void ExtraUpgradeWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.RemoveListeners(this);
  if (btnUpgrade) btnUpgrade->onClick.RemoveListeners(this);
  for (SendType t : {SendType::GoldChange, SendType::FishCoinChange, SendType::ExtraUpgrade})
    Send::UnregisterMsg(t, BroadcastCallBack::Of(this, &ExtraUpgradeWindow::OnRefreshMsg));
}

void ExtraUpgradeWindow::OnRefreshMsg(const SendArgs&) {
  RefreshList();
}

void ExtraUpgradeWindow::RefreshList() {
  ExtraInfo* info = ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().CurMapID());
  size_t i = 0;
  if (info) {
    for (const auto& entry : info->dataDic) {
      ExtraUpgradeView* view = RowAt(viewList, i, WindowName(), kPatternPath, viewPrefab);
      if (!view) break;
      view->SetData(entry.value.get());
      ++i;
    }
  }
  // Without info i is still 0, so rows are cleared from the first on.
  ClearRowsFrom(viewList, i);
  RefreshModel();
}

void ExtraUpgradeWindow::RefreshModel() {
  ExtraInfo* info = ExtraMgr::Instance().GetExtraInfo(MapMgr::Instance().CurMapID());
  if (!info) {
    // Only the button is hidden here; the text and bar keep their last values.
    if (btnUpgrade) btnUpgrade->GameObject().SetActive(false);
    return;
  }
  int32_t max = 0;
  int32_t sum = info->GetCurUpgrades(max);
  Util::SetText(txtUpgrades, "{0}/{1}", {std::to_string(sum), std::to_string(max)});
  // With 3 of 12 upgrades the fill is 0.25. The cast avoids integer division, and a max of 0 gives
  // an empty bar instead of a division by zero.
  if (imgFill) imgFill->SetFillAmount(max == 0 ? 0.0f : static_cast<float>(sum) / max);
  if (btnUpgrade) {
    // The face asks without a word: a redraw (gold comes in while the window is open) must not
    // show "Not much cash"; only a tap on the button may.
    Util::SetSprite(
        btnUpgrade->GetComponent<engine::Image>(),
        info->ModelRaiseReady() ? UpgradeRowView::kCanFace : UpgradeRowView::kCannotFace, "UI",
        false);
    // Shown at model levels below 2 and hidden from 2 up, whichever face was set above.
    btnUpgrade->GameObject().SetActive(info->BoatModelLv() < 2);
  }
}

void ExtraUpgradeWindow::OnModelUpgradeClick() {
  // The window closes even when curInfo is null and nothing was upgraded.
  if (curInfo) curInfo->Upgrade();
  WindowMgr::Instance().CloseWindow<ExtraUpgradeWindow>();
}
