#pragma once
// The bot island's shop: the current map's bot properties, one row each, bought with gold.
#include <memory>
#include <vector>

#include "core/send.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "ui/base_window.h"
#include "ui/upgrade_row_view.h"

class BotData;

class BotShopView : public UpgradeRowView {
 public:
  explicit BotShopView(engine::SceneObject* row);
  BotData* data = nullptr;

  void SetData(BotData* botData);
  void Refresh();
  void ClearData();
  void OnUpgradeClick();
};

class BotsShopWindow : public BaseWindowWrapper<BotsShopWindow> {
 public:
  static constexpr const char* kPatternPath = "Root/Scroll/layout/bgList";

  engine::Button* btnClose = nullptr;
  engine::Node* viewPrefab = nullptr;
  std::vector<std::unique_ptr<BotShopView>> viewList;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshList();

 private:
  void OnRefreshMsg(const SendArgs&) { RefreshList(); }
};
