/*
 * Fills one upgrade row: the constructor finds the controls once by path, and the setters then
 * work on the stored pointers. A control that is absent from the row leaves its pointer null, and
 * the setters accept that.
 */
#include "ui/upgrade_row_view.h"

#include "ui/util.h"

UpgradeRowView::UpgradeRowView(engine::SceneObject* row, std::function<void()> onTap) : go(row) {
  imgIcon = Util::GetChildControl<engine::Image>(go, "iconBg/icon");
  txtTitle = Util::GetChildControl<engine::Text>(go, "txtTitle");
  txtDesc = Util::GetChildControl<engine::Text>(go, "txtDesc");
  txtLv = Util::GetChildControl<engine::Text>(go, "txtLevel");
  txtCost = Util::GetChildControl<engine::Text>(go, "btnUpgrade/Text");
  btnUpgrade = Util::GetChildControl<engine::Button>(go, "btnUpgrade");
  imgPriceCoin = Util::GetChildControl<engine::Image>(go, "btnUpgrade/imgCoin");
  // The row is passed as the listener's owner, and onTap is moved away here, so nothing after this
  // line may use it.
  if (btnUpgrade) btnUpgrade->onClick.AddListener(std::move(onTap), this);
}

void UpgradeRowView::SetIcon(const std::string& sprite) {
  Util::SetSprite(imgIcon, sprite, "UI", false);
}

void UpgradeRowView::SetFace(bool canUpgrade) {
  if (btnUpgrade)
    Util::SetSprite(btnUpgrade->GetComponent<engine::Image>(), canUpgrade ? kCanFace : kCannotFace,
                    "UI", false);
}

void UpgradeRowView::ShowPriceCoin(bool show) {
  if (imgPriceCoin) imgPriceCoin->GameObject().SetActive(show);
}

void UpgradeRowView::Show(bool show) {
  if (go) go->SetActive(show);
}

void UpgradeRowView::SetLevel(int lv, int shownMax) {
  std::string text = "Level " + std::to_string(lv);
  // A cap of zero or below counts as no cap, which the default argument relies on.
  if (shownMax > 0) text += "/" + std::to_string(shownMax);
  Util::SetText(txtLv, text);
}
