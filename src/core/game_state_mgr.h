#pragma once
// The game's state: None, then Loading during start-up, then Main for the rest of the run.
#include <functional>
#include <string>

#include "core/singleton.h"

enum class GameState : int { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };
inline constexpr int kGameStateCount = 5;
std::string GameStateName(GameState state);

// What entering a state does to windows and play. The start-up code installs the real one;
// core code cannot reach the window and battle layers itself.
struct GameStateActions {
  std::function<void(int group)> closeGroupWindow;
  std::function<void(const std::string& window)> openWindow;
  std::function<void()> startBattle;
};

class GameStateMgr : public Singleton<GameStateMgr> {
 public:
  GameState curState = GameState::None;

  void Init() {}
  void Clear() {}
  void SwitchState(GameState state);
  GameState PreState() const { return preState; }
  void SetActions(GameStateActions actions) { actions_ = std::move(actions); }

 private:
  GameState preState = GameState::None;
  GameStateActions actions_;
};
