#pragma once
// The whole game, headless, as it is in steady play: every area stocked, ten catchers and ten
// deliverers bought, the boat sailed into the first area and catching with both fans, warmed up
// so pools and lists have grown.
#include <memory>

#include "app/game_session.h"

class BusySea {
 public:
  BusySea();
  ~BusySea();
  BusySea(const BusySea&) = delete;
  BusySea& operator=(const BusySea&) = delete;

  GameSession& Session() { return *session_; }
  // Both catch fans of the boat swept once: the ray casts of one frame.
  void SweepCatchFans();
  // True when all twenty bots are at sea.
  bool BotsBought() const;

 private:
  std::unique_ptr<GameSession> session_;
};
