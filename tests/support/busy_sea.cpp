#include "busy_sea.h"

#include "core/send.h"
#include "model/bot_mgr.h"
#include "model/map_mgr.h"
#include "platform/log/log.h"
#include "world/bot_ctrl.h"
#include "world/field_of_view.h"
#include "world/player_mgr.h"
#include "world/player_view.h"

BusySea::BusySea() {
  engine::Log::SetConsoleEnabled(false);
  SessionConfig config;
  config.memoryStore = true;
  config.seed = 5;
  session_ = std::make_unique<GameSession>(config);
  session_->Boot();
  session_->RunFrames(1);
  BotInfo* bots = BotMgr::Instance().GetBotInfo(MapMgr::Instance().m_curMapID);
  bots->GetData(BotDataType::Catchers)->SetLv(10);
  bots->GetData(BotDataType::Delivers)->SetLv(10);
  bots->RefreshAI();
  Send::SendMsg(SendType::BotUpgrade, {});
  Send::SendMsg(SendType::CtrlDown, {engine::Vec2{}});
  Send::SendMsg(SendType::CtrlDrag, {engine::Vec2{0.2f, 1}});
  session_->RunFrames(180);
  Send::SendMsg(SendType::CtrlUp, {engine::Vec2{}});
  session_->RunFrames(600);
}

BusySea::~BusySea() {
  session_.reset();
  engine::Log::SetConsoleEnabled(true);
}

void BusySea::SweepCatchFans() {
  PlayerView* boat = PlayerMgr::Instance().player;
  boat->m_fieldOfView->Sweep();
  boat->m_boatRange->Sweep();
}

bool BusySea::BotsBought() const {
  return BotCtrl::Instance().aiList.size() == 20;
}
