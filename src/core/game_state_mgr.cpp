/*
 * Moves the game from state to state: SwitchState records the new state, then runs the installed
 * actions to close windows, open the state's own and, for Main, start the battle. Actions that are
 * not set are skipped.
 */
#include "core/game_state_mgr.h"

#include "platform/log/log.h"

std::string GameStateName(GameState state) {
  switch (state) {
    case GameState::None:
      return "None";
    case GameState::Loading:
      return "Loading";
    case GameState::Main:
      return "Main";
    case GameState::Battle:
      return "Battle";
    case GameState::GameOver:
      return "GameOver";
  }
  return std::to_string(static_cast<int>(state));
}

void GameStateMgr::SwitchState(GameState state) {
  // This only logs: the switch still runs, and preState then equals curState.
  if (state == curState) engine::Log::Error("The Same State, Please Check Code");
  // Recorded before the actions run, so they already see the new state.
  preState = curState;
  curState = state;
  // Closing comes first, or it could take the newly opened window with it.
  if (actions_.closeGroupWindow)
    for (int g = 0; g < kGameStateCount; ++g) actions_.closeGroupWindow(g);
  auto open = [this](const char* window) {
    if (actions_.openWindow) actions_.openWindow(window);
  };
  switch (state) {
    case GameState::None:
      break;
    case GameState::Loading:
      open("LoadingWindow");
      break;
    case GameState::Main:
      open("MainWindow");
      if (actions_.startBattle) actions_.startBattle();
      break;
    case GameState::Battle:
      open("BattleWindow");
      break;
    case GameState::GameOver:
      open("GameOverWindow");
      break;
    default:
      engine::Log::Error("Undefined:" + GameStateName(state));
      break;
  }
}
