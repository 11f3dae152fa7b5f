#pragma once
// The drag hint: a finger that draws a figure eight, one loop clockwise on the left, one
// counter-clockwise on the right, stepping a fixed angle every frame.
#include "platform/gui/rect_transform.h"
#include "platform/math/vec.h"
#include "platform/render/effects.h"
#include "platform/scene/component.h"

class FingerGuideProxy : public engine::Component {
 public:
  float speed = 7.5f;
  engine::RectTransform* teachRT = nullptr;
  float radius = 50;
  float curAngle = 0;
  engine::Vec2 circleCenter;
  engine::TrailRenderer* trailRenderer = nullptr;
  int dir = -1;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};
