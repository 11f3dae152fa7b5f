#pragma once
// The windows the game states open. Loading, battle and game over have nothing on them yet;
// the main window is the screen the player plays on.
#include "ui/base_window.h"
#include "ui/main_window.h"

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {};
class BattleWindow : public BaseWindowWrapper<BattleWindow> {};
class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {};
