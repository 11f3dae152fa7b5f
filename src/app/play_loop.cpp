#include "app/play_loop.h"

#include "platform/audio/audio.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/input/window_input.h"
#include "platform/render/window.h"

PlayLoop::PlayLoop(engine::Engine& engine, engine::IWindow& window, engine::WindowInput& input)
    : engine_(engine), window_(window), input_(input), mixer_(engine.Get<engine::IAudioMixer>()) {}

bool PlayLoop::Done() const {
  return engine_.QuitRequested() || window_.QuitRequested();
}

void PlayLoop::SetSoundPaused(bool paused) {
  if (paused == soundPaused_) return;
  soundPaused_ = paused;
  if (mixer_) mixer_->SetPaused(paused);
}

bool PlayLoop::Turn(double now) {
  // The time since the last turn was hidden time when that turn left the window hidden.
  if (started_ && input_.Hidden()) paused_ += now - last_;
  started_ = true;
  last_ = now;
  if (input_.Hidden()) {
    SetSoundPaused(true);
    engine::InputEvent e;
    while (window_.PollEvent(e)) input_.Handle(e);
    if (input_.Hidden()) return false;
  }
  SetSoundPaused(false);
  if (!screenSaverSet_ || sleepTimeout_ != engine::Application::sleepTimeout) {
    sleepTimeout_ = engine::Application::sleepTimeout;
    window_.SetScreenSaver(sleepTimeout_ != engine::Application::kNeverSleep);
    screenSaverSet_ = true;
  }
  engine_.Tick(now - paused_);
  ++frames_;
  // Hidden during this frame's events: the sound stops now, not at the next turn, which a
  // browser tab that lost its animation frames may not get until it shows again.
  if (input_.Hidden()) SetSoundPaused(true);
  return true;
}
