#include "app/game_session.h"

#include "app/content_location.h"

#include <cstdlib>

#include "app/game_settings.h"
#include "app/launch.h"
#include "app/progress_store.h"
#include "app/register_components.h"
#include "app/save_notice.h"
#include "core/analytics_mgr.h"
#include "core/game_state_mgr.h"
#include "core/local_save.h"
#include "core/singleton.h"
#include "core/sound_mgr.h"
#include "model/rate_mgr.h"
#include "platform/audio/audio.h"
#include "platform/audio/sdl_mixer.h"
#include "platform/camera/camera.h"
#include "platform/engine/stop_signals.h"
#include "platform/gui/button.h"
#include "platform/gui/font_service.h"
#include "platform/gui/sprite_atlas.h"
#include "platform/log/log.h"
#include "platform/navigation/navigation_system.h"
#include "platform/navigation/recast_navigation.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/physics_system.h"
#include "platform/random/random.h"
#include "platform/render/model_file.h"
#include "platform/resources/resources.h"
#include "platform/services/gamepad_haptics.h"
#include "platform/services/haptics.h"
#include "platform/services/local_ad_network.h"
#include "platform/services/rating.h"
#include "platform/services/social.h"
#include "platform/store/data_dir.h"
#include "platform/store/memory_store.h"
#include "platform/store/queued_store.h"
#include "platform/store/write_log_store.h"
#include "platform/templates/object_template.h"
#include "platform/tween/tween_system.h"
#include "tables/ref_data_mgr.h"
#include "ui/ads/ads_handler.h"
#include "ui/ads/tern_manager.h"
#include "ui/back_key.h"
#include "ui/key_steering.h"
#include "ui/rate_window.h"
#include "ui/top_panel.h"
#include "ui/window_mgr.h"
#include "world/battle_mgr.h"
#include "world/gain_coin_ctrl.h"

std::string DefaultContentDir() {
  // The command line refuses a folder that cannot be used before a session starts; here an
  // unusable one still names the build's folder, so the load errors say where they looked.
  ContentLocation found = LocateContent({});
  return found.dir.empty() ? std::string(TIDECATCH_CONTENT_DIR) : found.dir;
}

GameSession::GameSession(SessionConfig config) : config_(std::move(config)) {
  engine::Random::Seed(config_.seed.value_or(20261223));
  engine::Resources::SetRoot(config_.contentDir.empty() ? DefaultContentDir() : config_.contentDir);
  RegisterAllComponents();
  SoundMgr::startMusic = config_.music;
  // Every tap of a button clicks, whichever button and window it is.
  engine::Button::onAnyClick = [] {
    if (SoundMgr::HasInstance()) SoundMgr::Instance().PlaySound("Tap");
  };
  settings_ = LoadGameSettings();
  if (config_.adsFail) settings_.ads.failLoads = true;
  engine_ = std::make_unique<engine::Engine>();
  engine::InstallTweenSystem(*engine_);
  engine::PhysicsSystem::Install(*engine_, engine::CreateBulletPhysicsWorld())
      ->Configure(settings_.physics);
}

GameSession::~GameSession() {
  Quit();
  keySteering_.reset();
  backKey_.reset();
  engine_.reset();
  // Managers are process-wide; the next session in this process starts from nothing.
  SingletonRegistry::ResetAll();
  TopPanel::showFlyEffect = nullptr;
  engine::Button::onAnyClick = nullptr;
  AnalyticsMgr::Set(nullptr);
  LocalSave::SetStore(nullptr);
  RefDataMgr::ClearAll();
  engine::TemplateLibrary::ClearCache();
  engine::ClearModelCache();
  engine::AudioClips::ClearCache();
  engine::SpriteAtlas::ClearCache();
}

bool GameSession::Boot() {
  bool queued = false;  // the store on disk makes its writes wait
  if (!config_.memoryStore) {
    std::optional<std::string> dir =
        config_.dataDir.empty() ? engine::DefaultDataDir() : std::optional(config_.dataDir);
    if (dir) {
      ProgressStore opened = OpenProgressStore(*dir);
      storeProblem_ = opened.problem;
      storeError_ = opened.error;
      if (opened.store) {
        dataDir_ = *dir;
        lock_ = std::move(opened.lock);
        store_ = std::move(opened.store);
        queued = opened.writesWait;
      }
    } else {
      storeProblem_ = engine::StoreProblem::Unusable;
      storeError_ = "No data folder: set XDG_DATA_HOME or HOME, or pass --data-dir";
    }
  }
  if (storeProblem_ != engine::StoreProblem::None) {
    // Without the fallback the caller reports it, once.
    if (!config_.playWithoutSavingOnProblem) return false;
    engine::Log::Error(storeError_);
    engine::Log::Error("Playing without saving: progress of this run is kept in memory only");
  }
  if (!store_) store_ = std::make_unique<engine::MemoryStore>();
  if (!config_.writeLog.empty()) {
    // Under the queue, so the log notes each write when its commit is made and returns.
    std::string error;
    auto logged = engine::WriteLogStore::Open(std::move(store_), config_.writeLog, &error);
    if (!logged) {
      engine::Log::Error(error);
      return false;
    }
    store_ = std::move(logged);
  }
  if (queued) store_ = std::make_unique<engine::QueuedStore>(std::move(store_));
  LocalSave::SetStore(store_.get());

  std::unique_ptr<engine::IAudioMixer> mixer;
  if (config_.soundDevice) {
    engine::MixerOpenResult opened = engine::CreateSdlMixer();
    if (!opened.mixer)
      engine::Log::Warning("Sound: no mixer (" + opened.error + "); playing silent");
    mixer = std::move(opened.mixer);
  }
  if (!mixer) mixer = std::make_unique<engine::NullAudioMixer>();
  engine_->Provide<engine::IAudioMixer>(std::move(mixer));
  engine_->Provide<engine::IFontService>(engine::CreateFreeTypeFontService());
  if (config_.gamepadHaptics)
    engine_->Provide<engine::IHaptics>(engine::CreateGamepadHaptics());
  else
    engine_->Provide<engine::IHaptics>(std::make_unique<engine::CountingHaptics>());
  engine_->Provide<engine::ISocialService>(std::make_unique<engine::LocalSocialService>());
  engine_->Provide<engine::IRatingService>(std::make_unique<engine::LocalRatingService>());
  std::unique_ptr<engine::IAnalytics> analytics;
  if (!dataDir_.empty())
    analytics = std::make_unique<engine::LocalFileAnalytics>(
        dataDir_ + "/analytics.jsonl", [] { return engine::Time::GameTime(); });
  else
    analytics = std::make_unique<engine::RecordingAnalytics>();
  AnalyticsMgr::Set(analytics.get());
  engine_->Provide<engine::IAnalytics>(std::move(analytics));
  engine::NavigationSystem::Install(*engine_, engine::CreateRecastNavigation());
  // Its own draws: the ad network must not shift the game's random sequence.
  engine::LocalAdNetwork::Install(*engine_, settings_.ads,
                                  engine::Random::CurrentSeed() ^ 0x5eed0fad5ull)
      .SetOnScreen(config_.advertsOnScreen);

  // Entering a state closes the windows of every group and opens that state's window; entering
  // the main state starts play.
  GameStateMgr::Instance().SetActions(
      {[](int group) { WindowMgr::Instance().CloseGroupWindow(group); },
       [](const std::string& window) { WindowMgr::Instance().OpenWindow(window); },
       [] { BattleMgr::Instance().StartBattle(); }});
  RateMgr::Instance().openRateWindow = [] { WindowMgr::Instance().OpenWindow<RateWindow>(); };

  engine::Scene& scene = engine_->GetScene();
  engine::SceneObject* camera = scene.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  scene.CreateObject("Launch")->AddComponent<Launch>();
  // The top panel's coin flights are the world's reward effect.
  TopPanel::showFlyEffect = [](int gain, engine::Vec3 start, engine::Vec3 final, int count,
                               const std::string& sprite) {
    GainCoinCtrl::Instance().ShowFlyEffect(gain, start, final, count, sprite);
  };
  // Keys and a gamepad's stick steer beside the main window's joystick.
  keySteering_ = std::make_unique<KeySteering>(*engine_);
  backKey_ = std::make_unique<BackKey>(*engine_);
  auto* ads = scene.CreateObject("AdsHandler")->AddComponent<Tern::AdsHandler>();
  ads->rewardId = settings_.rewardId;
  ads->bannerId = settings_.bannerId;
  ads->interId = settings_.interId;
  scene.CreateObject("TernManager")->AddComponent<Tern::TernManager>();
  // Playing without saving is the player's choice, made in the window; it sets the notice then.
  SaveNotice::Install(*engine_, "");
  return true;
}

void GameSession::RunFrames(int frames, double dt) {
  // A stop signal ends the run between frames, never inside one.
  for (int i = 0; i < frames && !engine_->QuitRequested() && !engine::StopSignal(); ++i)
    engine_->RunFrame(dt);
}

void GameSession::Quit() {
  if (engine_) engine_->Quit();
  if (flushed_) return;
  flushed_ = true;
  // What the quit saved, and anything still waiting, goes to disk before the run ends.
  if (store_ && !store_->Flush(kQuitPatienceSeconds)) {
    const engine::StoreHealth h = store_->Health();
    engine::Log::Error("Progress store: " + std::to_string(h.unsaved) +
                       " writes could not be saved before quitting (" + h.problem + ")");
  }
}

std::string GameSession::SaveSummary() const {
  if (!store_) return {};
  const engine::StoreHealth h = store_->Health();
  if (h.failedWrites == 0) return {};
  std::string text =
      std::to_string(h.failedWrites) + " writes to saved progress failed (" + h.lastProblem + "); ";
  text += h.unsaved == 0 ? "all of them were written again later"
                         : std::to_string(h.unsaved) + " writes are not on disk";
  return text;
}
