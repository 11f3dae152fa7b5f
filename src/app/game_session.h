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
#include "platform/store/data_dir_lock.h"
#include "platform/store/progress_db.h"

namespace engine {
class IStore;
}
class KeySteering;
class BackKey;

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
  // Adverts are panels that run their length and can be closed early (a window or a picture
  // shows them); off, an advert is over as soon as it opens (headless play).
  bool advertsOnScreen = false;
  // Vibration goes to a game controller's rumble; off, impacts are only counted (tests).
  bool gamepadHaptics = false;
  // A store that cannot be used (or a folder another game holds) leaves the game on a store in
  // memory, for the window to ask the player about; off, Boot fails and makes nothing.
  bool playWithoutSavingOnProblem = false;
};

class GameSession {
 public:
  explicit GameSession(SessionConfig config);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Opens the store, makes the first scene; the game starts up at the first frame. False (and
  // logged, nothing made) when the write log asked for cannot be opened, or when the store
  // cannot be used and the config does not ask to play without saving (StoreError says why).
  bool Boot();
  // Runs up to frames frames; fewer when the game quits or a stop signal comes.
  void RunFrames(int frames, double dt = 1.0 / 60.0);
  // Runs the quit hooks (the boat's position is saved) once, then waits (a few seconds at
  // most) for every write to reach the disk.
  void Quit();
  // One line on the writes that failed during the run (how many, why, whether they were
  // written later); empty when none did.
  std::string SaveSummary() const;
  static constexpr double kQuitPatienceSeconds = 3.0;

  engine::Engine& Engine() { return *engine_; }
  engine::IStore& Store() { return *store_; }
  const std::string& DataDir() const { return dataDir_; }
  // Why the saved progress is not in play (the file or folder and the reason); None when it is.
  engine::StoreProblem StoreProblem() const { return storeProblem_; }
  const std::string& StoreError() const { return storeError_; }
  // True when the game plays on a store that forgets (the saved progress could not be used).
  bool PlayingWithoutSaving() const { return storeProblem_ != engine::StoreProblem::None; }

 private:
  SessionConfig config_;
  GameSettings settings_;
  std::string dataDir_;
  std::unique_ptr<engine::DataDirLock> lock_;
  std::unique_ptr<engine::IStore> store_;
  engine::StoreProblem storeProblem_ = engine::StoreProblem::None;
  bool flushed_ = false;  // the quit has waited for the queue once
  std::string storeError_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<KeySteering> keySteering_;
  std::unique_ptr<BackKey> backKey_;
};

// The content folder a run reads when none is given (see LocateContent).
std::string DefaultContentDir();
