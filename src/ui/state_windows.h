#pragma once
// The windows the game states open. Loading, battle and game over have nothing on them yet;
// the main window is the screen the player plays on and gets its controls elsewhere.
#include "ui/base_window.h"

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {};
class MainWindow : public BaseWindowWrapper<MainWindow> {};
class BattleWindow : public BaseWindowWrapper<BattleWindow> {};
class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {};
