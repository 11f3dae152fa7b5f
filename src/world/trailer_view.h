#pragma once
// One trailer segment: follows its target (the boat or the segment in front) at a fixed
// distance, turns with it while the boat moves, grows in and shrinks out, and carries fish under
// its child "FishPool".
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace engine {
class Node;
class Rigidbody;
}  // namespace engine

class TrailerView : public engine::Component {
 public:
  engine::Rigidbody* m_rig = nullptr;
  engine::Node* fishPool = nullptr;
  engine::Node* target = nullptr;
  float offset = 3;
  engine::Vec3 velocityMove;
  float smoothTime = 0.025f;
  float curAngle = 0;
  float velocityAngle = 0;
  float smoothAngle = 0.25f;
  engine::TweenHandle tweener;
  bool inShow = false;

  void Init();
  void SetTraget(engine::Node* _target, float _offset);
  void OnUpdate(bool rot);
  void Show(bool show);
  void SetFish(engine::Node* fish);
  engine::Node* RecycleLastFish();
  void ClearFish();
  int FishCount() const;
  void InitMsg() {}
  void ClearMsg() {}

  // The heading of a direction: degrees in (0, 360], the world forward axis giving 360.
  static float HeadingOf(engine::Vec3 direction);

 private:
  void SetPos();
  engine::Vec3 FollowPoint() const;
};
