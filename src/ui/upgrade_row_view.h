#pragma once
// The controls every upgrade-list row has (icon, title, description, level, price on a
// button), looked up by their paths in the row; the list windows' views build on it.
#include <functional>
#include <string>

#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "platform/scene/scene_object.h"

class UpgradeRowView {
 public:
  static constexpr const char* kCanFace = "btnUpgrade@2x 1";
  static constexpr const char* kCannotFace = "btnUnable@2x";

  // Looks the controls up and adds onTap to the row's button once.
  UpgradeRowView(engine::SceneObject* row, std::function<void()> onTap);
  virtual ~UpgradeRowView() = default;
  UpgradeRowView(const UpgradeRowView&) = delete;
  UpgradeRowView& operator=(const UpgradeRowView&) = delete;

  engine::SceneObject* go = nullptr;
  engine::Image* imgIcon = nullptr;
  engine::Text* txtTitle = nullptr;
  engine::Text* txtDesc = nullptr;
  engine::Text* txtLv = nullptr;
  engine::Text* txtCost = nullptr;
  engine::Button* btnUpgrade = nullptr;
  // The coin beside the price; optional in a row's template.
  engine::Image* imgPriceCoin = nullptr;

 protected:
  void SetIcon(const std::string& sprite);
  void SetFace(bool canUpgrade);
  void Show(bool show);
  // A price shows its coin; "Max" has none.
  void ShowPriceCoin(bool show);
  // "Level 3", or "Level 3/10" with a cap.
  void SetLevel(int lv, int shownMax = 0);
};
