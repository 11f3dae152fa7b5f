#pragma once
// A ring that swells outwards and fades as it goes, over and over: ripples on the water over a
// fishing area, foam breathing on a shore. Drives its node's scale across the water and the
// alpha of its renderer's own material, from the game clock, so headless runs advance it too.
#include "platform/scene/component.h"

namespace engine {

class MeshRenderer;

class RippleRing : public Component {
 public:
  float period = 3;  // seconds from the smallest to the widest
  float phase = 0;   // 0..1: where in its swell the ring starts
  // Scale across the water (x and z) at the start and at the end of a swell.
  float fromScale = 1;
  float toScale = 2;
  // Alpha at the middle of the swell; the ring fades in from nothing and out again.
  float alpha = 0.5f;
  // Swells once each time its object shows (a splash) instead of over and over.
  bool once = false;

  void OnEnable() override;
  void Update() override;
  // The swell's share, 0..1, at a clock reading.
  float ShareAt(double time) const;

 private:
  MeshRenderer* renderer_ = nullptr;
  double shownAt_ = 0;
  bool bound_ = false;
};

void RegisterRippleComponents();

}  // namespace engine
