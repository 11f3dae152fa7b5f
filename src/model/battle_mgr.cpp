#include "model/battle_mgr.h"

#include "model/player_mgr.h"
#include "model/tutorial_mgr.h"
#include "platform/engine/engine.h"
#include "world/camera_mgr.h"

void BattleMgr::Init() {
  CameraMgr::Instance().InitMsg();
}

void BattleMgr::StartBattle() {
  SendCamera();
  InitMapCtrl();
  InitFishCtrl();
  InitBotCtrl();
  TutorialMgr::Instance().CheckTutorial();
  PlayerMgr::Instance().StartBattle(true);
  state = BattleState::Game;
}

// Hook points for the world. Until the scene controllers and the engine's camera component
// exist, these steps have nothing to start; the order of StartBattle is already the final one.
void BattleMgr::SendCamera() {
  // Finds "Main Camera" and sends SetCamera with its camera component once the engine has one.
  if (!engine::Engine::HasCurrent()) return;
  (void)engine::Engine::Current().GetScene().Find("Main Camera");
}

void BattleMgr::InitMapCtrl() {}
void BattleMgr::InitFishCtrl() {}
void BattleMgr::InitBotCtrl() {}
