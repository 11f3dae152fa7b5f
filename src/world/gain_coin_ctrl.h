#pragma once
// The coin flight: coin icons burst out from a point of the interface and fly to a counter of
// the top panel. Each icon is an FxCoinProxy from the pool. The icons only show that money
// arrives (the counter is paid at once), so a stream of dear sales, ten icons every tenth of a
// second, flies no more than a screenful at a time instead of a cloud no one can count.
#include <string>

#include "core/scene_singleton.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace engine {
class Image;
}

class FxCoinProxy : public engine::Component {
 public:
  engine::Image* imgCoin = nullptr;
  engine::Vec3 spawnPos;
  engine::Vec3 flyPos;
  engine::Vec3 targetPos;
  engine::TweenHandle tweener;
  bool canCollect = false;
  float speed = 5;
  // Interface pixels in one unit of the effect: the canvases measure in pixels, and the burst's
  // radius and the flight's speed are given in units.
  float unitPixels = 100;

  // Between its spawn and its return to the pool.
  bool flying = false;

  void Init(const std::string& _iconStr);
  void Spawn(double _gain, engine::Vec3 _spawnPos, engine::Vec3 _targetPos, float _radius,
             float _spawnTime, float _totalTime, float size);
  void Collect();
  void Clear();
  void OnDestroy() override;

 private:
  void Land();
};

class GainCoinCtrl : public SceneSingleton<GainCoinCtrl> {
 public:
  // Icons in the air at once, over every flight; a flight that finds the sky full flies only
  // those that fit, none when it is full.
  static constexpr int kMaxCoinsInFlight = 40;

  void ShowFlyEffect(double gain, engine::Vec3 start, engine::Vec3 final, int count,
                     const std::string& iconStr);
  int CoinsInFlight() const { return inFlight_; }

 private:
  friend class FxCoinProxy;
  int inFlight_ = 0;
};
