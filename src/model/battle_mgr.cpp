/*
 * Starts a battle in a fixed order: the camera is announced on the bus, the map, fish and bot
 * controllers are set up, then the tutorial is checked and the player started. The state becomes
 * Game last, after each of these calls has returned.
 */
#include "model/battle_mgr.h"

#include "model/player_mgr.h"
#include "model/tutorial_mgr.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "world/bot_ctrl.h"
#include "world/camera_mgr.h"
#include "world/fish_ctrl.h"
#include "world/map_ctrl.h"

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

void BattleMgr::SendCamera() {
  if (!engine::Engine::HasCurrent()) return;
  engine::SceneObject* camera = engine::Engine::Current().GetScene().Find("Main Camera");
  engine::Camera* component = camera ? camera->GetComponent<engine::Camera>() : nullptr;
  // Handles match by exact type, so a listener has to read this value as engine::Camera. Without
  // an engine, object or camera component no message is sent.
  if (component) Send::SendMsg(SendType::SetCamera, {SendValue::Component(component)});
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
