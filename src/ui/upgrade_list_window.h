#pragma once
// A window listing the current map's leveled upgrades of one model, one View row each, redrawn
// when gold changes or an upgrade is bought. T gives kPatternPath (the hidden row pattern),
// kUpgradeMsg (its model's upgrade announcement) and CurInfo() (the current map's entry, whose
// dataDic holds the upgrades; null when the map has none).
#include <memory>
#include <vector>

#include "core/send.h"
#include "platform/gui/button.h"
#include "ui/base_window.h"
#include "ui/pattern_row.h"
#include "ui/util.h"

template <class T, class View>
class UpgradeListWindow : public BaseWindowWrapper<T> {
 public:
  engine::Button* btnClose = nullptr;
  engine::Node* viewPrefab = nullptr;
  std::vector<std::unique_ptr<View>> viewList;

  void InitCtrl() override {
    btnClose = Util::GetChildControl<engine::Button>(&this->GameObject(), "Root/Panel/btnClose");
    viewPrefab = Util::GetChild(&this->GameObject(), T::kPatternPath);
    if (viewPrefab) viewPrefab->Object().SetActive(false);
  }
  void OnPreOpen() override { RefreshList(); }
  void InitMsg() override {
    if (btnClose)
      btnClose->onClick.AddListener([] { WindowMgr::Instance().CloseWindow<T>(); }, this);
    for (SendType t : {SendType::GoldChange, T::kUpgradeMsg})
      Send::RegisterMsg(t, BroadcastCallBack::Of(this, &UpgradeListWindow::OnRefreshMsg));
  }
  void ClearMsg() override {
    if (btnClose) btnClose->onClick.RemoveListeners(this);
    for (SendType t : {SendType::GoldChange, T::kUpgradeMsg})
      Send::UnregisterMsg(t, BroadcastCallBack::Of(this, &UpgradeListWindow::OnRefreshMsg));
  }
  void RefreshList() {
    auto* info = T::CurInfo();
    size_t i = 0;
    if (info) {
      for (const auto& entry : info->dataDic) {
        View* view = RowAt(viewList, i, this->WindowName(), T::kPatternPath, viewPrefab);
        if (!view) break;
        view->SetData(entry.value.get());
        ++i;
      }
    }
    ClearRowsFrom(viewList, i);
  }

 private:
  void OnRefreshMsg(const SendArgs&) { RefreshList(); }
};
