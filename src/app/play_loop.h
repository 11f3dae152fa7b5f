#pragma once
// The turns of a windowed game on the wall clock. While the window is hidden or minimised no
// frame runs, the sound is paused and the hidden time is taken out of the game's clock, so the
// game carries on where it stopped instead of catching up.
namespace engine {
class Engine;
class IWindow;
class WindowInput;
class IAudioMixer;
}  // namespace engine

class PlayLoop {
 public:
  PlayLoop(engine::Engine& engine, engine::IWindow& window, engine::WindowInput& input);

  // One turn at a wall-clock reading in seconds: a frame when the window shows (true), else only
  // the window's events (false).
  bool Turn(double wallSeconds);
  bool Done() const;
  // Wall time spent hidden so far.
  double PausedSeconds() const { return paused_; }
  int Frames() const { return frames_; }
  // True while the sound is held for a hidden window.
  bool SoundPaused() const { return soundPaused_; }

 private:
  void SetSoundPaused(bool paused);

  engine::Engine& engine_;
  engine::IWindow& window_;
  engine::WindowInput& input_;
  engine::IAudioMixer* mixer_;
  double paused_ = 0;
  double last_ = 0;
  bool started_ = false;
  bool soundPaused_ = false;
  bool screenSaverSet_ = false;
  int sleepTimeout_ = 0;
  int frames_ = 0;
};
