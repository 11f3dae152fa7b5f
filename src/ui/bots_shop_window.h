#pragma once
// The bot island's shop: the current map's bot properties, one row each, bought with gold.
#include "core/send.h"
#include "model/bot_mgr.h"
#include "ui/upgrade_data_view.h"
#include "ui/upgrade_list_window.h"

class BotShopView : public UpgradeDataView<BotData> {
 public:
  using UpgradeDataView::UpgradeDataView;
};

class BotsShopWindow : public UpgradeListWindow<BotsShopWindow, BotShopView> {
 public:
  static constexpr const char* kPatternPath = "Root/Scroll/layout/bgList";
  static constexpr SendType kUpgradeMsg = SendType::BotUpgrade;
  static BotInfo* CurInfo();
};
