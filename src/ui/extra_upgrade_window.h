#pragma once
// The black market: the current map's extra equipment, one row per kind, and the progress
// towards the next boat model with the button that raises it.
#include <memory>
#include <vector>

#include "core/send.h"
#include "model/extra_mgr.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "ui/base_window.h"
#include "ui/upgrade_data_view.h"

class ExtraUpgradeView : public UpgradeDataView<ExtraData> {
 public:
  using UpgradeDataView::UpgradeDataView;
};

class ExtraUpgradeWindow : public BaseWindowWrapper<ExtraUpgradeWindow> {
 public:
  static constexpr const char* kPatternPath = "Root/Scroll/layout/bgList";

  engine::Button* btnClose = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::Text* txtUpgrades = nullptr;
  engine::Image* imgFill = nullptr;
  engine::Button* btnUpgrade = nullptr;
  engine::Node* viewPrefab = nullptr;
  std::vector<std::unique_ptr<ExtraUpgradeView>> viewList;
  ExtraInfo* curInfo = nullptr;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshList();
  void RefreshModel();
  void OnModelUpgradeClick();

 private:
  void OnRefreshMsg(const SendArgs&);
};
