/*
 * Brings the game up and then drives it. Awake prepares the object and the application settings,
 * Start runs InitClient, which loads the basic tables and initialises the managers one after
 * another, and FixedUpdate and Update pass the running game on to them. Quitting saves the
 * player's position.
 */
#include "app/launch.h"

#include "core/analytics_mgr.h"
#include "core/co_delegator.h"
#include "core/framework_services.h"
#include "core/game_state_mgr.h"
#include "core/object_pool.h"
#include "core/settings_mgr.h"
#include "core/social_mgr.h"
#include "core/sound_mgr.h"
#include "model/boat_mgr.h"
#include "model/bot_mgr.h"
#include "model/currency_mgr.h"
#include "model/extra_mgr.h"
#include "model/fish_farm_mgr.h"
#include "model/fish_mgr.h"
#include "model/grade_mgr.h"
#include "model/map_mgr.h"
#include "model/rate_mgr.h"
#include "model/tutorial_mgr.h"
#include "platform/engine/application.h"
#include "platform/log/log.h"
#include "tables/ref_data_mgr.h"
#include "world/battle_mgr.h"
#include "world/camera_mgr.h"
#include "world/player_mgr.h"

void Launch::Awake() {
  engine::Log::Info(" Launch Awake Begin......");
  engine::Log::Info(" TernFrameWork Version:0.1.3");
  engine::SceneObject& self = GameObject();
  // The scene may already have placed these components on the object, so each is added only when
  // it is absent.
  if (!self.GetComponent<CoDelegator>()) self.AddComponent<CoDelegator>();
  if (!self.GetComponent<SoundMgr>()) self.AddComponent<SoundMgr>();
  engine::Application::sleepTimeout = engine::Application::kNeverSleep;
  self.keepOnSceneChange = true;
  SocialMgr::Instance().Init();
  AnalyticsMgr::Initialize();
  engine::Application::sleepTimeout = engine::Application::kNeverSleep;
  engine::Application::multiTouchEnabled = false;
  engine::Application::targetFrameRate = 60;
}

void Launch::InitClient() {
  // The Loading state holds from here until InitLogic switches to Main at its end.
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  // The tables are set up before InitLogic, so the managers' Init calls run after them.
  RefDataMgr::Instance().InitBasic();
  InitLogic();
}

// The calls run strictly in this order, so a manager's Init can count only on those above it. Put
// a new manager after the ones it needs and before the switch to Main.
void Launch::InitLogic() {
  ObjectPool::Instance().Init();
  BattleMgr::Instance().Init();
  GradeMgr::Instance().Init();
  CurrencyMgr::Instance().Init();
  ScoreMgr::Instance().Init();
  ShopMgr::Instance().Init();
  TaskMgr::Instance().Init();
  SignMgr::Instance().Init();
  SettingsMgr::Instance().Init();
  MapMgr::Instance().Init();
  ExtraMgr::Instance().Init();
  FishMgr::Instance().Init();
  BoatMgr::Instance().Init();
  BotMgr::Instance().Init();
  FishFarmMgr::Instance().Init();
  CameraMgr::Instance().Init();
  PlayerMgr::Instance().Init();
  TutorialMgr::Instance().Init();
  GameStateMgr::Instance().SwitchState(GameState::Main);
  // After the settings are read, so the sound switch holds for the music from its first note.
  if (!SoundMgr::startMusic.empty()) SoundMgr::Instance().PlayMusic(SoundMgr::startMusic);
}

void Launch::FixedUpdate() {
  // Everything stands still while the camera shows a fence opening.
  if (CameraMgr::Instance().InUnlockFence()) return;
  FishMgr::Instance().OnUpdate();
  FishFarmMgr::Instance().OnUpdate();
  CameraMgr::Instance().OnUpdate();
  PlayerMgr::Instance().OnUpdate();
}

void Launch::Update() {
  // The same stop as in FixedUpdate, so the player's per-frame work halts together with the
  // simulation steps.
  if (CameraMgr::Instance().InUnlockFence()) return;
  PlayerMgr::Instance().OnFrame();
}

void Launch::OnApplicationQuit() {
  PlayerMgr::Instance().SavePos();
}
