#pragma once
// A fish farm island's window: the farm's properties, one row each, and the bar of coins the
// farm has made with the button that collects them as gold.
#include <memory>
#include <vector>

#include "core/send.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "ui/base_window.h"
#include "ui/upgrade_row_view.h"

class FishFarmData;

class FishFarmView : public UpgradeRowView {
 public:
  explicit FishFarmView(engine::SceneObject* row);
  FishFarmData* data = nullptr;

  void SetData(FishFarmData* farmData);
  void Refresh();
  void ClearData();
  void OnUpgradeClick();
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
