#include "ui/upgrade_window.h"

#include "core/ac_num_mgr.h"
#include "model/boat_mgr.h"
#include "model/map_mgr.h"
#include "ui/pattern_row.h"
#include "ui/util.h"

UpgradeView::UpgradeView(engine::SceneObject* row)
    : UpgradeRowView(row, [this] { OnUpgradeClick(); }) {}

void UpgradeView::SetData(BoatData* boatData) {
  data = boatData;
  SetIcon(data->GetIconStr());
  Util::SetText(txtTitle, "{0}", {EnumToName(data->type)});
  Refresh();
  Show(true);
}

void UpgradeView::Refresh() {
  if (!data) return;
  Util::SetText(txtDesc, "{0}", {data->GetDesc()});
  SetLevel(data->Lv());
  Util::SetText(
      txtCost, "{0}",
      {data->IsMax() ? std::string("Max") : AcNumMgr::ACNum(data->GetCost(data->Lv()), false, 3)});
  SetFace(data->CanUpgrade());
}

void UpgradeView::ClearData() {
  data = nullptr;
  Show(false);
}

void UpgradeView::OnUpgradeClick() {
  if (data) data->Upgrade();
}

void UpgradeWindow::InitCtrl() {
  btnClose = Util::GetChildControl<engine::Button>(&GameObject(), "Root/Panel/btnClose");
  viewPrefab = Util::GetChild(&GameObject(), kPatternPath);
  if (viewPrefab) viewPrefab->Object().SetActive(false);
}

void UpgradeWindow::OnPreOpen() {
  RefreshList();
}

void UpgradeWindow::InitMsg() {
  if (btnClose)
    btnClose->onClick.AddListener([] { WindowMgr::Instance().CloseWindow<UpgradeWindow>(); }, this);
  Send::RegisterMsg(SendType::BoatUpgrade,
                    BroadcastCallBack::Of(this, &UpgradeWindow::OnRefreshMsg));
  Send::RegisterMsg(SendType::GoldChange,
                    BroadcastCallBack::Of(this, &UpgradeWindow::OnRefreshMsg));
}

void UpgradeWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.RemoveListeners(this);
  Send::UnregisterMsg(SendType::BoatUpgrade,
                      BroadcastCallBack::Of(this, &UpgradeWindow::OnRefreshMsg));
  Send::UnregisterMsg(SendType::GoldChange,
                      BroadcastCallBack::Of(this, &UpgradeWindow::OnRefreshMsg));
}

void UpgradeWindow::RefreshList() {
  BoatInfo* info = BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID());
  size_t i = 0;
  if (info) {
    for (const auto& entry : info->dataDic) {
      UpgradeView* view = RowAt(viewList, i, WindowName(), kPatternPath, viewPrefab);
      if (!view) break;
      view->SetData(entry.value.get());
      ++i;
    }
  }
  ClearRowsFrom(viewList, i);
}
