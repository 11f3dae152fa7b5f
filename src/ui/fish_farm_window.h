#pragma once
// A fish farm island's window: the farm's properties, one row each, and the bar of coins the
// farm has made with the button that collects them as gold.
#include <memory>
#include <vector>

#include "core/send.h"
#include "model/fish_farm_mgr.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "ui/base_window.h"
#include "ui/upgrade_data_view.h"

class FishFarmView : public UpgradeDataView<FishFarmData, true> {
 public:
  using UpgradeDataView::UpgradeDataView;
};

class FishFarmWindow : public BaseWindowWrapper<FishFarmWindow> {
 public:
  static constexpr const char* kPatternPath = "Root/Scroll/layout/bgList";
  static constexpr int kMaxFlyCoins = 20;

  engine::Button* btnClose = nullptr;
  engine::Node* viewPrefab = nullptr;
  std::vector<std::unique_ptr<FishFarmView>> viewList;
  engine::Image* imgFill = nullptr;
  engine::Text* txtCoin = nullptr;
  engine::Button* btnCollect = nullptr;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshList();
  void RefshCoin();
  void OnCollectClick();

 private:
  void GoldChange(const SendArgs&) { RefreshList(); }
  void FishFarmUpgrade(const SendArgs&);
  void FishFarmCoinChange(const SendArgs&) { RefshCoin(); }
};
