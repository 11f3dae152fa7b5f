#pragma once
// A ring that swells outwards and fades as it goes, over and over: ripples on the water over a
// fishing area, foam breathing on a shore. Drives its node's scale across the water and the
// alpha of its renderer's own material, from the game clock, so headless runs advance it too.
#include <memory>

#include "platform/math/vec.h"
#include "platform/render/mesh.h"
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

// Several rings swelling in turn, and a still rim, drawn as one mesh rebuilt each frame: the
// ripples over a fishing area or the surf round a shore in a single draw. Sizes are diameters
// across the water; colours come from the mesh, so its renderer's material stays white.
class RippleField : public Component {
 public:
  int rings = 3;
  float period = 4;    // seconds for one ring to swell from the smallest to the widest
  float fromSize = 2;  // diameter a ring starts at
  float toSize = 10;   // and ends at
  float band = 0.1f;   // a ring's width as a share of its diameter
  float alpha = 0.4f;  // at the middle of its swell
  float rimSize = 0;   // a still ring at this diameter; 0 for none
  float rimAlpha = 0.2f;
  float rimBand = 0.04f;
  int segments = 36;
  Color color{1, 1, 1, 1};

  void Awake() override;
  void LateUpdate() override;
  // Builds the rings as they are at a clock reading.
  void Build(double time);
  const Mesh& Shape() const { return *mesh_; }

 private:
  void AddRing(float diameter, float width, float a);
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  bool attached_ = false;
};

void RegisterRippleComponents();

}  // namespace engine
