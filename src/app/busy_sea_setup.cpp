/*
 * Raises both bot kinds to level 10, then steers by control messages between stretches of frames,
 * starting with one frame before the bots are looked up.
 */
#include "app/busy_sea_setup.h"

#include "app/game_session.h"
#include "core/send.h"
#include "model/bot_mgr.h"
#include "model/map_mgr.h"

void SetUpBusySea(GameSession& session) {
  session.RunFrames(1);
  BotInfo* bots = BotMgr::Instance().GetBotInfo(MapMgr::Instance().m_curMapID);
  bots->GetData(BotDataType::Catchers)->SetLv(10);
  bots->GetData(BotDataType::Delivers)->SetLv(10);
  bots->RefreshAI();
  Send::SendMsg(SendType::BotUpgrade, {});
  Send::SendMsg(SendType::CtrlDown, {engine::Vec2{}});
  // Held for 180 frames, 3 s, then released before the last 600.
  Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{0.2f, 1}});
  session.RunFrames(180);
  Send::SendMsg(SendType::CtrlUp, {engine::Vec2{}});
  session.RunFrames(600);
}
