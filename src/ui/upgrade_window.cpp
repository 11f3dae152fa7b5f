/*
 * Looks up the boat of the current map afresh on each call and keeps no pointer.
 */
#include "ui/upgrade_window.h"

#include "model/map_mgr.h"

BoatInfo* UpgradeWindow::CurInfo() {
  return BoatMgr::Instance().GetBoatInfo(MapMgr::Instance().CurMapID());
}
