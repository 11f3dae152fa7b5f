/*
 * Shows a title, a wrapped body and one or two buttons, and passes the player's choice to a
 * callback. Ask stores the callback in answer_, fills the controls and opens the window; a click
 * reaches Answer, which closes the window and then calls the callback.
 */
#include "ui/store_problem_window.h"

#include "platform/gui/rect_transform.h"
#include "platform/log/log.h"
#include "ui/util.h"
#include "ui/window_mgr.h"

namespace {
// Characters a body line holds at its font size in the panel's width.
constexpr size_t kBodyLineWidth = 40;
}  // namespace

void StoreProblemWindow::InitCtrl() {
  txtTitle = Util::GetChildControl<engine::Text>(&GameObject(), "Root/txtTitle");
  txtBody = Util::GetChildControl<engine::Text>(&GameObject(), "Root/txtBody");
  btnQuit = Util::GetChildControl<engine::Button>(&GameObject(), "Root/btnQuit");
  btnPlay = Util::GetChildControl<engine::Button>(&GameObject(), "Root/btnPlay");
}

void StoreProblemWindow::InitMsg() {
  if (btnQuit) btnQuit->onClick.AddListener([this] { Answer(false); }, this);
  if (btnPlay) btnPlay->onClick.AddListener([this] { Answer(true); }, this);
}

void StoreProblemWindow::ClearMsg() {
  if (btnQuit) btnQuit->onClick.RemoveListeners(this);
  if (btnPlay) btnPlay->onClick.RemoveListeners(this);
}

void StoreProblemWindow::Answer(bool play) {
  engine::Log::Info(std::string("StoreProblemWindow: the player chose to ") +
                    (play ? "play without saving" : "quit"));
  // Moved to a local first, so a callback that calls Ask again can store a new one without
  // destroying the one running. With answer_ empty, a second click calls nothing.
  auto answer = std::move(answer_);
  answer_ = nullptr;
  WindowMgr::Instance().CloseWindow<StoreProblemWindow>();
  if (answer) answer(play);
}

void StoreProblemWindow::Ask(const std::string& title, const std::string& body, bool offerPlay,
                             std::function<void(bool play)> answer) {
  engine::Log::Error("StoreProblemWindow: " + title + ": " + body);
  StoreProblemWindow* w = Instance();
  if (!w) {
    // Without its template the question cannot be asked; quitting loses nothing.
    if (answer) answer(false);
    return;
  }
  w->answer_ = std::move(answer);
  if (w->txtTitle) w->txtTitle->text = title;
  if (w->txtBody) w->txtBody->text = WrapLines(body, kBodyLineWidth);
  if (w->btnPlay) w->btnPlay->GameObject().SetActive(offerPlay);
  if (w->btnQuit) {
    // Alone, the quit button takes the middle.
    engine::RectTransform* rt = w->btnQuit->GameObject().GetComponent<engine::RectTransform>();
    // Set on each Ask, because an earlier question may have left the other layout: x is -150
    // beside the play button and 0 alone, while y is kept.
    if (rt) rt->SetAnchoredPosition({offerPlay ? -150.0f : 0.0f, rt->AnchoredPosition().y});
  }
  WindowMgr::Instance().OpenWindow<StoreProblemWindow>();
}

// Hands each word to put, which joins words with one space while they fit, so runs of spaces
// shrink to one; newlines in the text are kept. width must be above zero, or cutting a long word
// would make no progress.
std::string StoreProblemWindow::WrapLines(const std::string& text, size_t width) {
  std::string out;
  size_t lineLength = 0;
  auto newLine = [&] {
    out += '\n';
    lineLength = 0;
  };
  auto put = [&](std::string_view piece) {
    while (piece.size() > width) {
      if (lineLength > 0) newLine();
      // Paths break after a separator where one is near the end of the line.
      size_t cut = piece.substr(0, width).find_last_of("/.");
      // A separator in the first half of the line is ignored, as it would leave the line short.
      // With width 10, "/data/save/file.json" becomes "/data/", "save/file." and "json".
      cut = cut == std::string_view::npos || cut < width / 2 ? width : cut + 1;
      out += piece.substr(0, cut);
      piece.remove_prefix(cut);
      lineLength = cut;
      if (!piece.empty()) newLine();
    }
    if (piece.empty()) return;
    // The 1 is the joining space: at width 40, a line of 35 takes a word of 4 but not one of 5.
    if (lineLength > 0 && lineLength + 1 + piece.size() > width) newLine();
    if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out += piece;
    lineLength += piece.size();
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) put(std::string_view(text).substr(start, end - start));
    if (end < text.size() && text[end] == '\n') newLine();
    // After the last word end equals text.size(), so start passes it and the loop ends.
    start = end + 1;
  }
  return out;
}
