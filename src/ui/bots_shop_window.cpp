#include "ui/bots_shop_window.h"

#include "core/ac_num_mgr.h"
#include "model/bot_mgr.h"
#include "model/map_mgr.h"
#include "tables/ref_bot_data.h"
#include "ui/pattern_row.h"
#include "ui/util.h"

BotShopView::BotShopView(engine::SceneObject* row)
    : UpgradeRowView(row, [this] { OnUpgradeClick(); }) {}

void BotShopView::SetData(BotData* botData) {
  data = botData;
  SetIcon(data->refBotData ? data->refBotData->IconStr : std::string());
  Util::SetText(txtTitle, "{0}", {EnumToName(data->type)});
  Refresh();
  Show(true);
}

void BotShopView::Refresh() {
  if (!data) return;
  Util::SetText(txtDesc, "{0}", {data->GetDesc()});
  SetLevel(data->Lv());
  Util::SetText(txtCost, "{0}",
                {data->Lv() < BotData::kMaxLv ? AcNumMgr::ACNum(data->GetCost(data->Lv()), false, 3)
                                              : std::string("Max")});
  SetFace(data->CanUpgrade());
}

void BotShopView::ClearData() {
  data = nullptr;
  Show(false);
}

void BotShopView::OnUpgradeClick() {
  if (data) data->Upgrade();
}

void BotsShopWindow::InitCtrl() {
  btnClose = Util::GetChildControl<engine::Button>(&GameObject(), "Root/Panel/btnClose");
  viewPrefab = Util::GetChild(&GameObject(), kPatternPath);
  if (viewPrefab) viewPrefab->Object().SetActive(false);
}

void BotsShopWindow::OnPreOpen() {
  RefreshList();
}

void BotsShopWindow::InitMsg() {
  if (btnClose)
    btnClose->onClick.AddListener([] { WindowMgr::Instance().CloseWindow<BotsShopWindow>(); },
                                  this);
  for (SendType t : {SendType::GoldChange, SendType::BotUpgrade})
    Send::RegisterMsg(t, BroadcastCallBack::Of(this, &BotsShopWindow::OnRefreshMsg));
}

void BotsShopWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.RemoveListeners(this);
  for (SendType t : {SendType::GoldChange, SendType::BotUpgrade})
    Send::UnregisterMsg(t, BroadcastCallBack::Of(this, &BotsShopWindow::OnRefreshMsg));
}

void BotsShopWindow::RefreshList() {
  BotInfo* info = BotMgr::Instance().GetBotInfo(MapMgr::Instance().CurMapID());
  size_t i = 0;
  if (info) {
    for (const auto& entry : info->dataDic) {
      BotShopView* view = RowAt(viewList, i, WindowName(), kPatternPath, viewPrefab);
      if (!view) break;
      view->SetData(entry.value.get());
      ++i;
    }
  }
  ClearRowsFrom(viewList, i);
}
