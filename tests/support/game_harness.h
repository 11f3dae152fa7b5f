#pragma once
// Boots the whole game headless on an in-memory store (or a given data folder) with a seed,
// steps frames and finds objects by path. Each harness is a fresh run: managers are reset when
// it goes away.
#include <memory>
#include <string>

#include "app/game_session.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"

class GameHarness {
 public:
  struct Config {
    uint64_t seed = 1;
    std::string dataDir;  // empty: in-memory store
    std::string contentDir;
  };
  GameHarness() : GameHarness(Config{}) {}
  // music: the loop a window would start ("Music"); empty, as headless runs have it: none.
  explicit GameHarness(Config c, std::string music = {}) {
    SessionConfig sc;
    sc.seed = c.seed;
    sc.dataDir = c.dataDir;
    sc.memoryStore = c.dataDir.empty();
    sc.contentDir = c.contentDir;
    sc.music = std::move(music);
    session_ = std::make_unique<GameSession>(sc);
  }
  ~GameHarness() { session_.reset(); }

  // Boots and runs the first frame, in which the game starts up.
  GameHarness& Start() {
    session_->Boot();
    session_->RunFrames(1);
    return *this;
  }
  void Frames(int n) { session_->RunFrames(n); }
  void Seconds(double s) { session_->RunFrames(static_cast<int>(s * 60.0 + 0.5)); }

  engine::Scene& Scene() { return session_->Engine().GetScene(); }
  engine::Engine& Engine() { return session_->Engine(); }
  GameSession& Session() { return *session_; }
  // An object by name or by slash path from a root object; active ones only.
  engine::SceneObject* Find(const std::string& path) { return Scene().Find(path); }

  engine::LogCapture log;

 private:
  std::unique_ptr<GameSession> session_;
};
