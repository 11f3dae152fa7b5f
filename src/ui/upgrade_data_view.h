#pragma once
// A list row showing one leveled upgrade of the model (Data: Lv, IsMax, GetCost, GetDesc,
// GetIconStr, CanUpgrade, Upgrade and its kind in type): title, level, price or "Max", and the
// button that buys the next level. With ShowMax the level reads "Level 3/10".
#include <string>

#include "core/ac_num_mgr.h"
#include "tables/data_types.h"
#include "ui/row_flourish.h"
#include "ui/upgrade_names.h"
#include "ui/upgrade_row_view.h"
#include "ui/util.h"

template <class Data, bool ShowMax = false>
class UpgradeDataView : public UpgradeRowView {
 public:
  explicit UpgradeDataView(engine::SceneObject* row)
      : UpgradeRowView(row, [this] { OnUpgradeClick(); }) {}
  Data* data = nullptr;

  void SetData(Data* upgrade) {
    data = upgrade;
    SetIcon(data->GetIconStr());
    Util::SetText(txtTitle, "{0}", {PlayerName(data->type)});
    Refresh();
    Show(true);
  }
  void Refresh() {
    if (!data) return;
    Util::SetText(txtDesc, "{0}", {data->GetDesc()});
    SetLevel(data->Lv(), ShowMax ? data->GetMax() : 0);
    Util::SetText(txtCost, "{0}",
                  {data->IsMax() ? std::string("Max")
                                 : AcNumMgr::ACNum(data->GetCost(data->Lv()), false, 3)});
    ShowPriceCoin(!data->IsMax());
    SetFace(data->CanUpgrade());
  }
  void ClearData() {
    data = nullptr;
    Show(false);
  }
  void OnUpgradeClick() {
    if (!data) return;
    const int before = data->Lv();
    data->Upgrade();
    // The model refreshes the list as it buys; a level bought is celebrated on its row.
    if (data && go && data->Lv() > before) Util::AddMissingComponent<RowFlourish>(go)->Play();
  }
};
