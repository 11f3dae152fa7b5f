/*
 * Boots a session on a memory store with the fixed seed 5, then hands it to SetUpBusySea for
 * stocking.
 */
#include "busy_sea.h"

#include "app/busy_sea_setup.h"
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
  SetUpBusySea(*session_);
}

BusySea::~BusySea() {
  // Reset by hand so that the session is torn down while the console is still off.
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
