#pragma once
// What every island shares: its range circle and the distance test against the player's boat.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {
class Node;
}

class BaseIsland : public engine::Component {
 public:
  engine::Node* circle = nullptr;
  float radius = 15;

  virtual void Init();
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  void OnDestroy() override { ClearMsg(); }

  float GetDistance() const;
  bool PlayerInRange() const { return GetDistance() < radius; }
  engine::Vec3 CirclePosition() const;
};
