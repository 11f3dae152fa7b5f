#pragma once
// The coin flight: coin icons burst out from a point of the interface and fly to a counter of
// the top panel. Each icon is an FxCoinProxy from the pool.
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

  void Init(const std::string& _iconStr);
  void Spawn(double _gain, engine::Vec3 _spawnPos, engine::Vec3 _targetPos, float _radius,
             float _spawnTime, float _totalTime, float size);
  void Collect();
  void Clear();
};

class GainCoinCtrl : public SceneSingleton<GainCoinCtrl> {
 public:
  void ShowFlyEffect(double gain, engine::Vec3 start, engine::Vec3 final, int count,
                     const std::string& iconStr);
};
