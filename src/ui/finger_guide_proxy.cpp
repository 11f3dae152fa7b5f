/*
 * Moves a finger image around two touching circles, stepping the angle in each Update and swapping
 * circle and direction after a full turn; OnEnable restarts it on the left circle.
 */
#include "ui/finger_guide_proxy.h"

#include <cmath>

#include "ui/util.h"

void FingerGuideProxy::Awake() {
  teachRT = Util::GetChildControl<engine::RectTransform>(&GameObject(), "imgFinger");
  trailRenderer =
      Util::GetChildControl<engine::TrailRenderer>(&GameObject(), "imgFinger/GameObject");
}

void FingerGuideProxy::OnEnable() {
  if (teachRT) teachRT->SetAnchoredPosition({0, 0});
  curAngle = 0;
  dir = -1;
  circleCenter = {-radius, 0};
}

void FingerGuideProxy::Update() {
  // Angle -360 on the left circle and -180 on the right one are both the origin, so the swap
  // causes no jump. At 7.5 degrees a frame, a loop takes 48 frames.
  if (dir < 0 && curAngle <= -360) {
    curAngle = -180;
    dir = 1;
    circleCenter.x = -circleCenter.x;
  } else if (dir > 0 && curAngle >= 180) {
    curAngle = 0;
    dir = -1;
    circleCenter.x = -circleCenter.x;
  }
  curAngle += speed * static_cast<float>(dir);
  float rad = curAngle * 3.14159265358979f / 180.0f;
  if (teachRT)
    teachRT->SetAnchoredPosition(
        {circleCenter.x + radius * std::cos(rad), circleCenter.y + radius * std::sin(rad)});
}

void FingerGuideProxy::OnDisable() {
  if (trailRenderer) trailRenderer->Clear();
}
