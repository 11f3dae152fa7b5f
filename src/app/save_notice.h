#pragma once
// Watches how saving goes and keeps the on-screen notice in step: shown (and logged) when
// writes start failing or the game plays without saving, gone once writes succeed again.
#include <string>

#include "platform/engine/system.h"

namespace engine {
class Engine;
}

class SaveNotice : public engine::System {
 public:
  // permanentReason: shown for the whole run (the game plays on a store that forgets);
  // empty when the game saves.
  static SaveNotice& Install(engine::Engine& engine, std::string permanentReason);

  explicit SaveNotice(std::string permanentReason) : permanent_(std::move(permanentReason)) {}
  void OnAfterFrame() override;
  // From now on the notice stays, for this reason (the player chose to play without saving).
  void SetPermanent(std::string reason) { permanent_ = std::move(reason); }
  // The reason on screen now; empty when there is no notice.
  const std::string& Shown() const { return shown_; }

 private:
  std::string permanent_;
  std::string shown_;
  int frames_ = 0;
};
