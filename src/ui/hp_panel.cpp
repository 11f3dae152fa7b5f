/*
 * Writes the current map's boat health as text beside a full bar, and writes it again whenever one
 * of the upgrade messages arrives.
 */
#include "ui/hp_panel.h"

#include <charconv>

#include "model/boat_mgr.h"
#include "model/map_mgr.h"
#include "ui/util.h"

namespace {

// InitMsg and ClearMsg both walk this list, so a message added here is registered and unregistered
// together.
constexpr SendType kMsgs[] = {SendType::BoatUpgrade, SendType::ExtraUpgrade};

// A double in its shortest decimal form ("120", "12.5").
std::string DoubleText(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the string is built from the range up to end.
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

void HPPanel::InitCtrl() {
  imgFill = Util::GetChildControl<engine::Image>(&GameObject(), "BG/imgFill");
  txtFill = Util::GetChildControl<engine::Text>(&GameObject(), "BG/txtFill");
}

void HPPanel::InitMsg() {
  for (SendType t : kMsgs) Send::RegisterMsg(t, BroadcastCallBack::Of(this, &HPPanel::OnBoatMsg));
}

void HPPanel::ClearMsg() {
  for (SendType t : kMsgs) Send::UnregisterMsg(t, BroadcastCallBack::Of(this, &HPPanel::OnBoatMsg));
}

void HPPanel::RefreshUI() {
  if (imgFill) imgFill->SetFillAmount(1);
  BoatInfo* boat = BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID());
  // Without a boat for the current map the text keeps what it showed before.
  if (!boat) return;
  std::string hp = DoubleText(boat->GetHP());
  Util::SetText(txtFill, "HP ({0}/{1})", {hp, hp});
}
