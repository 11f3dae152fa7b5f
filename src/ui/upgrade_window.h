#pragma once
// The boat's gold upgrades on the current map, one row per property. The model decides,
// spends and shows refusals; the rows redraw on its announcements.
#include "core/send.h"
#include "model/boat_mgr.h"
#include "ui/upgrade_data_view.h"
#include "ui/upgrade_list_window.h"

class UpgradeView : public UpgradeDataView<BoatData> {
 public:
  using UpgradeDataView::UpgradeDataView;
};

class UpgradeWindow : public UpgradeListWindow<UpgradeWindow, UpgradeView> {
 public:
  static constexpr const char* kPatternPath = "Scroll/layout/bgList";
  static constexpr SendType kUpgradeMsg = SendType::BoatUpgrade;
  static BoatInfo* CurInfo();
};
