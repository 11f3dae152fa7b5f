#include "world/battle_mgr.h"

#include "core/send.h"
#include "model/player_mgr.h"
#include "model/tutorial_mgr.h"
#include "platform/camera/camera.h"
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

// A scene without "Main Camera" (or without its camera) simply starts without SetCamera.
void BattleMgr::SendCamera() {
  if (!engine::Engine::HasCurrent()) return;
  engine::SceneObject* object = engine::Engine::Current().GetScene().Find("Main Camera");
  if (!object) return;
  if (engine::Camera* camera = object->GetComponent<engine::Camera>())
    Send::SendMsg(SendType::SetCamera, {SendValue::Component(camera)});
}

// Hook points for the world's scene controllers; the order of StartBattle is the final one.

void BattleMgr::InitMapCtrl() {}
void BattleMgr::InitFishCtrl() {}
void BattleMgr::InitBotCtrl() {}
