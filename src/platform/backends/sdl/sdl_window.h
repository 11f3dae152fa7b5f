#pragma once
// Inside the SDL backend only.
#include <SDL.h>

#include <map>

#include "platform/render/window.h"

namespace engine {

class SdlWindow : public IWindow {
 public:
  ~SdlWindow() override;
  static std::unique_ptr<SdlWindow> Open(const WindowConfig& config);

  bool PollEvent(InputEvent& out) override;
  Size WindowSize() const override;
  Size ScreenSize() const override;
  void Swap() override;
  void SetFullscreen(bool on) override;
  bool IsFullscreen() const override;
  void SetVsync(bool on) override;
  void SetTitle(const std::string& title) override;
  void SetScreenSaver(bool allowed) override;
  bool QuitRequested() const override { return quit_; }
  bool HasGraphicsContext() const override { return context_ != nullptr; }
  bool Drawable() const override;

  void MakeCurrent();
  int Samples() const { return samples_; }

 private:
  SdlWindow() = default;
  bool Translate(const SDL_Event& e, InputEvent& out);
  Vec2 ToPixels(int x, int y) const;
  int FingerSlot(SDL_FingerID finger, bool release);
  // Gamepads: the first one plugged in steers; its left stick after the dead zone.
  void OpenPad(int deviceIndex);
  Vec2 PadStick() const;
  // Fullscreen where no window manager would act on the request: the window laid over the
  // whole display, and put back.
  void CoverScreen(bool on);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::map<SDL_FingerID, int> fingers_;
  SDL_GameController* pad_ = nullptr;
  bool padSystem_ = false;
  Vec2 lastStick_;
  int samples_ = 0;
  bool quit_ = false;
  // The drawable size the game was last told of; a change SDL does not announce is sent too.
  Size reported_{};
  bool covering_ = false;
  SDL_Rect uncovered_{};
};

Key KeyFromSdl(SDL_Keycode code);

}  // namespace engine
