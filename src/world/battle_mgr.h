#pragma once
// Starts play when the game enters its main state: camera, map, fish, bots, tutorial and the
// player's boat, in that order. It lives with the world because it starts the world's scene
// controllers; the progress model below it knows nothing of them.
#include <cstdint>

#include "core/singleton.h"

enum class BattleState : int32_t { Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4 };

class BattleMgr : public Singleton<BattleMgr> {
 public:
  // Lets the camera manager listen from early in start-up.
  void Init();
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}
  void StartBattle();

  BattleState state = BattleState::Wait;

 private:
  // The world's parts of the start; each one calls into its scene controller.
  void SendCamera();
  void InitMapCtrl();
  void InitFishCtrl();
  void InitBotCtrl();
};
