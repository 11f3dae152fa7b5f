/*
 * Runs the start of play as one fixed sequence, handing each step to another singleton. Init sets
 * up the camera manager's messages, so it has to come before StartBattle, whose first step sends
 * SetCamera. state turns to Game only after the last step, so code called during the sequence
 * still sees the former value.
 */
#include "world/battle_mgr.h"

#include "core/send.h"
#include "model/tutorial_mgr.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "world/bot_ctrl.h"
#include "world/camera_mgr.h"
#include "world/fish_ctrl.h"
#include "world/map_ctrl.h"
#include "world/player_mgr.h"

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
  // With no current engine there is no scene to search, so the message is skipped and the start
  // goes on.
  if (!engine::Engine::HasCurrent()) return;
  // Looked up at each start, so the camera sent belongs to the scene that is current then.
  engine::SceneObject* object = engine::Engine::Current().GetScene().Find("Main Camera");
  if (!object) return;
  if (engine::Camera* camera = object->GetComponent<engine::Camera>())
    Send::SendMsg(SendType::SetCamera, {SendValue::Component(camera)});
}

void BattleMgr::InitMapCtrl() {
  MapCtrl::Instance().Init();
}

void BattleMgr::InitFishCtrl() {
  FishCtrl::Instance().Init();
}

void BattleMgr::InitBotCtrl() {
  BotCtrl::Instance().Init();
}
