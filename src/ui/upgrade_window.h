#pragma once
// The boat's gold upgrades on the current map, one row per property. The model decides,
// spends and shows refusals; the rows redraw on its announcements.
#include <memory>
#include <vector>

#include "core/send.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "ui/base_window.h"
#include "ui/upgrade_row_view.h"

class BoatData;

class UpgradeView : public UpgradeRowView {
 public:
  explicit UpgradeView(engine::SceneObject* row);
  BoatData* data = nullptr;

  void SetData(BoatData* boatData);
  void Refresh();
  void ClearData();
  void OnUpgradeClick();
};

class UpgradeWindow : public BaseWindowWrapper<UpgradeWindow> {
 public:
  static constexpr const char* kPatternPath = "Scroll/layout/bgList";

  engine::Button* btnClose = nullptr;
  engine::Node* viewPrefab = nullptr;
  std::vector<std::unique_ptr<UpgradeView>> viewList;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshList();

 private:
  void OnRefreshMsg(const SendArgs&) { RefreshList(); }
};
