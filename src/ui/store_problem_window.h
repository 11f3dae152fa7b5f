#pragma once
// Said before play when the saved progress cannot be used: names the file and the reason, and
// lets the player quit, or play on without saving where that makes sense.
#include <functional>
#include <string>

#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "ui/base_window.h"

class StoreProblemWindow : public BaseWindowWrapper<StoreProblemWindow> {
 public:
  engine::Text* txtTitle = nullptr;
  engine::Text* txtBody = nullptr;
  engine::Button* btnQuit = nullptr;
  engine::Button* btnPlay = nullptr;

  // Opens the window; answer(true) when the player chose to play without saving, answer(false)
  // to quit. Without offerPlay only the quit button shows. Logs the message too, so a run
  // without a screen records what the player would have read.
  static void Ask(const std::string& title, const std::string& body, bool offerPlay,
                  std::function<void(bool play)> answer);

  // Breaks text into lines of at most width characters, at spaces, or at a slash or a dot in a
  // long path; a word longer than the line is cut.
  static std::string WrapLines(const std::string& text, size_t width);

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

 private:
  void Answer(bool play);
  std::function<void(bool)> answer_;
};
