#pragma once
// One run of the game: the engine with its services, the first scene (the start-up object and
// the main camera), and the saved progress it plays on. The command line, the window and the
// test harness all play through this.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/game_settings.h"
#include "platform/engine/engine.h"

namespace engine {
class IStore;
}
class KeySteering;

struct SessionConfig {
  std::string contentDir;  // empty: the built-in content folder
  std::string dataDir;     // empty: the default data folder
  bool memoryStore = false;
  // The sound card through SDL2_mixer (silent dummy driver when there is none); off: no mixer.
  bool soundDevice = false;
  // The music loop played once the game is up (a sound resource name); empty: none.
  std::string music;
  std::optional<uint64_t> seed;
  std::string writeLog;  // when set, every store write is noted there (see WriteLogStore)
  // Every rewarded-ad load fails, whatever the settings say (--ads-fail).
  bool adsFail = false;
  // Vibration goes to a game controller's rumble; off, impacts are only counted (tests).
  bool gamepadHaptics = false;
};

class GameSession {
 public:
  explicit GameSession(SessionConfig config);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Opens the store, makes the first scene; the game starts up at the first frame. False (and
  // logged, nothing made) when the write log asked for cannot be opened.
  bool Boot();
  void RunFrames(int frames, double dt = 1.0 / 60.0);
  // Runs the quit hooks (the boat's position is saved) once.
  void Quit();

  engine::Engine& Engine() { return *engine_; }
  engine::IStore& Store() { return *store_; }
  const std::string& DataDir() const { return dataDir_; }

 private:
  SessionConfig config_;
  GameSettings settings_;
  std::string dataDir_;
  std::unique_ptr<engine::IStore> store_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<KeySteering> keySteering_;
};

// The content folder a run reads when none is given: TIDECATCH_CONTENT_DIR in the environment,
// else the one the build knows.
std::string DefaultContentDir();
