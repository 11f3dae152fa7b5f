#include "ui/boat_cargo_panel.h"

#include "core/ac_num_mgr.h"
#include "core/tool_mgr.h"
#include "model/boat_mgr.h"
#include "model/map_mgr.h"
#include "ui/util.h"

namespace {

// The storage extra is part of the hold, so its upgrades move the bar too.
constexpr SendType kMsgs[] = {SendType::BoatUpgrade, SendType::CapacityChange,
                              SendType::ExtraUpgrade};

}  // namespace

void BoatCargoPanel::InitCtrl() {
  imgFill = Util::GetChildControl<engine::Image>(&GameObject(), "BG/imgFill");
  txtFill = Util::GetChildControl<engine::Text>(&GameObject(), "BG/txtFill");
  txtCoin = Util::GetChildControl<engine::Text>(&GameObject(), "txtCoin");
}

void BoatCargoPanel::InitMsg() {
  for (SendType t : kMsgs)
    Send::RegisterMsg(t, BroadcastCallBack::Of(this, &BoatCargoPanel::OnCargoMsg));
}

void BoatCargoPanel::ClearMsg() {
  for (SendType t : kMsgs)
    Send::UnregisterMsg(t, BroadcastCallBack::Of(this, &BoatCargoPanel::OnCargoMsg));
}

void BoatCargoPanel::RefreshUI() {
  BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID());
  if (!boat) return;
  // The whole hold, storage extra included: that is where the boat stops taking fish, and a bar
  // that says "full" while the boat still catches is wrong.
  int capacity = static_cast<int>(boat->CapacityLimit());
  float fill = static_cast<float>(boat->CurCapacity) / static_cast<float>(capacity);
  bool full = fill >= 1;
  if (imgFill) {
    imgFill->SetFillAmount(fill);
    Util::SetRGB(imgFill, ToolMgr::Instance().HexToColor(full ? "#FD0B0B" : "#59BE21"));
  }
  if (full)
    Util::SetText(txtFill, "CARGO IS FULL");
  else
    Util::SetText(txtFill, "CARGO({0}/{1})",
                  {std::to_string(boat->CurCapacity), std::to_string(capacity)});
  Util::SetText(txtCoin, "{0}", {AcNumMgr::ACNum(boat->CurCoin, false, 3)});
}
