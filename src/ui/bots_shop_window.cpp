/*
 * Looks the map up on each call, so the result follows map changes.
 */
#include "ui/bots_shop_window.h"

#include "model/map_mgr.h"

BotInfo* BotsShopWindow::CurInfo() {
  return BotMgr::Instance().GetBotInfo(MapMgr::Instance().CurMapID());
}
