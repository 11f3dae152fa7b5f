#pragma once
// Drives the booted game's interface the way a player does: taps by widget path through the
// event system, and reads widgets by path.
#include <string>

#include "platform/audio/audio.h"
#include "platform/gui/button.h"
#include "platform/gui/graphic.h"
#include "platform/gui/gui_service.h"
#include "support/game_harness.h"
#include "ui/window_mgr.h"

class UiPlay {
 public:
  explicit UiPlay(GameHarness& h) : h_(h) {}

  // Waits out the opening animation so the widgets sit where a finger would find them.
  template <class W>
  void Open() {
    WindowMgr::Instance().OpenWindow<W>();
    h_.Seconds(0.5);
  }
  bool Tap(const std::string& path) {
    bool taken = engine::GuiService::Current().Events().ClickPath(path);
    h_.Frames(1);
    return taken;
  }
  engine::SceneObject* Find(const std::string& path) {
    return engine::GuiService::Current().Events().FindByPath(path);
  }
  std::string Text(const std::string& path) {
    engine::SceneObject* o = Find(path);
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  std::string Sprite(const std::string& path) {
    engine::SceneObject* o = Find(path);
    engine::Image* i = o ? o->GetComponent<engine::Image>() : nullptr;
    if (!i) return "<no image at " + path + ">";
    return i->GetSprite() ? i->GetSprite()->name : "<no sprite>";
  }
  float Fill(const std::string& path) {
    engine::SceneObject* o = Find(path);
    engine::Image* i = o ? o->GetComponent<engine::Image>() : nullptr;
    return i ? i->fillAmount : -1;
  }
  int Plays(const std::string& clip) {
    auto* mixer = static_cast<engine::NullAudioMixer*>(h_.Engine().Get<engine::IAudioMixer>());
    int n = 0;
    for (const auto& p : mixer->Plays())
      if (p.clip == clip) ++n;
    return n;
  }

 private:
  GameHarness& h_;
};
