#pragma once
// Effect components whose meshes are rebuilt every frame: a trail behind a moving node and a
// particle emitter. Both simulate in their own updates, so headless runs advance them the same
// way; the render system only turns their state into geometry.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_list.h"
#include "platform/render/ribbon.h"
#include "platform/scene/component.h"

namespace engine {

class TrailRenderer : public Component {
 public:
  TrailRenderer();

  float time = 1.0f;  // seconds a point stays
  float startWidth = 0.4f;
  float endWidth = 0.0f;
  float minVertexDistance = 0.2f;
  Color startColor{1, 1, 1, 0.8f};
  Color endColor{1, 1, 1, 0};
  bool emitting = true;
  // Lies on the water instead of turning to the camera: boat wakes.
  bool flat = true;
  // Alpha across the ribbon, edge to edge (see BuildRibbon); empty: even.
  std::vector<float> crossAlpha;
  Material material;

  void Awake() override;
  void LateUpdate() override;
  void Clear() { points_.clear(); }
  int PointCount() const { return static_cast<int>(points_.size()); }
  // Samples the node now at the given clock (LateUpdate does this with the game clock).
  void Sample(double now);
  // Null when there is nothing to draw.
  std::shared_ptr<const Mesh> BuildMesh(Vec3 viewer, double now);
  // Each point oldest first, with the width and colour its age gives it now: what a trail on a
  // screen-space canvas draws, in the canvas's screen pixels.
  template <class F>
  void ForEachPoint(double now, F&& f) const {
    if (time <= 0) return;
    for (const Point& p : points_) {
      float t = static_cast<float>((now - p.time) / time);
      t = t < 0 ? 0 : t > 1 ? 1 : t;
      Color c{startColor.r + (endColor.r - startColor.r) * t,
              startColor.g + (endColor.g - startColor.g) * t,
              startColor.b + (endColor.b - startColor.b) * t,
              startColor.a + (endColor.a - startColor.a) * t};
      f(p.position, startWidth + (endWidth - startWidth) * t, c);
    }
  }

 private:
  struct Point {
    Vec3 position;
    double time;
  };
  std::vector<Point> points_;
  std::vector<RibbonPoint> ribbon_;
  std::shared_ptr<Mesh> mesh_;
};

class ParticleEmitter : public Component {
 public:
  ParticleEmitter();

  float rate = 10;  // per second while playing
  int burst = 0;    // at once when play starts
  float duration = 1;
  bool looping = true;
  bool playOnAwake = true;
  float lifetime = 1;
  float speed = 2;
  // Cone half-angle in degrees around the node's up.
  float spread = 25;
  float gravity = 0;  // multiples of 9.81 downwards
  float startSize = 0.3f;
  float endSize = 0.0f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  int maxParticles = 256;
  // 0 takes one from the component; a fixed seed gives the same burst every time.
  uint32_t seed = 0;
  Material material;

  void Awake() override;
  void Update() override;

  void Play();
  void Stop(bool clear = false);
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  void Simulate(float dt);
  std::shared_ptr<const Mesh> BuildMesh(const CameraParams& camera);

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
  };
  const std::vector<Particle>& Particles() const { return particles_; }

 private:
  void Spawn();
  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool seeded_ = false;
  bool playing_ = false;
  float playTime_ = 0;
  float owed_ = 0;
  std::shared_ptr<Mesh> mesh_;
};

// The soft round dot particles wear unless their material names another texture.
std::shared_ptr<const class Texture> SoftDotTexture();

}  // namespace engine
