/*
 * Simulates trails and particles on the CPU and turns them into meshes facing the viewer.
 * LateUpdate samples the node's position for a trail, while Update ages, moves and spawns
 * particles; BuildMesh then makes a ribbon or billboards from what is stored. Each component
 * refills one mesh of its own, so a mesh returned earlier changes with the next BuildMesh. A null
 * result means there is nothing to draw.
 */
#include "platform/render/effects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/ribbon.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"

namespace engine {

namespace {

Material EffectMaterial() {
  Material m;
  m.shader = ShaderKind::Unlit;
  m.transparent = true;
  m.doubleSided = true;
  return m;
}

Color LerpColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

double Now() {
  return Engine::HasCurrent() ? Engine::Current().Clock().time : 0.0;
}

}  // namespace

std::shared_ptr<const Texture> SoftDotTexture() {
  static const std::shared_ptr<const Texture> dot = std::make_shared<Texture>(Texture::SoftDot());
  return dot;
}

TrailRenderer::TrailRenderer() : material(EffectMaterial()), mesh_(std::make_shared<Mesh>()) {}

void TrailRenderer::Awake() {
  points_.clear();
}

void TrailRenderer::LateUpdate() {
  Sample(Now());
}

void TrailRenderer::Sample(double now) {
  // Expired points leave from the front; a plain array (a trail holds a few dozen points) keeps
  // its memory where a deque would take and free blocks as the trail moves on.
  auto alive = std::find_if(points_.begin(), points_.end(),
                            [&](const Point& p) { return now - p.time <= time; });
  // Points are stored oldest first, so the first live one ends the expired run. This comes before
  // the emitting check so that a trail still fades out once emission is off.
  points_.erase(points_.begin(), alive);
  if (!emitting) return;
  Vec3 p = Transform().Position();
  // Measured from the last fixed point, since the final entry is the moving head. With a minimum
  // of 0.1, a fixed point at 0 and the head at 0.05, a move to 0.08 shifts the head; a move to
  // 0.12 then fixes 0.08 and starts a new head.
  if (points_.size() >= 2 &&
      (p - points_[points_.size() - 2].position).Length() < minVertexDistance) {
    // Too close to lay a new point: the head follows the node until it has moved far enough.
    points_.back() = {p, now};
    return;
  }
  points_.push_back({p, now});
}

std::shared_ptr<const Mesh> TrailRenderer::BuildMesh(Vec3 viewer, double now) {
  // A ribbon needs two points, and the age below is divided by time.
  if (points_.size() < 2 || time <= 0) return nullptr;
  std::vector<RibbonPoint>& ribbon = ribbon_;
  ribbon.clear();
  for (const Point& p : points_) {
    // 0 for a fresh point, 1 at expiry: at age 0.5 of 2 seconds t is 0.25, so a width going from 1
    // to 0 is 0.75.
    float t = std::clamp(static_cast<float>((now - p.time) / time), 0.0f, 1.0f);
    ribbon.push_back(
        {p.position, startWidth + (endWidth - startWidth) * t, LerpColor(startColor, endColor, t)});
  }
  BuildRibbon(ribbon, viewer, flat, *mesh_, crossAlpha);
  return mesh_->TriangleCount() > 0 ? mesh_ : nullptr;
}

ParticleEmitter::ParticleEmitter() : material(EffectMaterial()), mesh_(std::make_shared<Mesh>()) {
  material.texture = SoftDotTexture();
}

void ParticleEmitter::Awake() {
  if (playOnAwake) Play();
}

void ParticleEmitter::Update() {
  Simulate(Engine::HasCurrent() ? Engine::Current().Clock().deltaTime : 0.0f);
}

void ParticleEmitter::Play() {
  // A fixed seed replays the same burst on every play.
  if (seed) {
    rng_.seed(seed);
    seeded_ = true;
  }
  playing_ = true;
  playTime_ = 0;
  // Drops the fraction left from an earlier play. Live particles stay; only Stop(true) removes
  // them.
  owed_ = 0;
  Emit(burst);
}

void ParticleEmitter::Stop(bool clear) {
  // Without clear, live particles keep moving and age out, because Simulate handles them before it
  // checks playing_.
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Spawn() {
  // At the cap new particles are dropped, not queued; a negative maxParticles counts as 0.
  if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
  if (!seeded_) {
    // Its own stream: an effect must not move the game's random draws.
    rng_.seed(seed ? seed : static_cast<uint32_t>(Id() * 2654435761u + 1));
    seeded_ = true;
  }
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Uniform over the cone's cap around +y.
  float cosMax = std::cos(std::clamp(spread, 0.0f, 180.0f) * kDeg2Rad);
  // Equal steps in the cosine cover equal areas of the sphere, so directions don't crowd around
  // the axis. A spread of 0 gives straight up, 90 the upper half and 180 the whole sphere.
  float cosT = 1 - unit(rng_) * (1 - cosMax);
  // Rounding can push the difference slightly below zero, which would make the root NaN.
  float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  float phi = unit(rng_) * 2 * kPi;
  Vec3 local{sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
  Particle p;
  p.position = Transform().Position();
  // Position and velocity are fixed in world space at birth, so later node movement doesn't drag
  // particles along.
  p.velocity = Transform().Rotation() * local * speed;
  particles_.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  const Vec3 g{0, -9.81f * gravity, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
  if (!playing_) return;
  playTime_ += dt;
  owed_ += rate * dt;
  // Whole particles are spawned and the fraction is carried over: at rate 10 and dt 0.25, 2.5 are
  // owed, 2 spawn and 0.5 stays; the next step owes 3. They spawn after the ageing loop, so they
  // start at age 0.
  int due = static_cast<int>(owed_);
  owed_ -= static_cast<float>(due);
  Emit(due);
  if (!looping && playTime_ >= duration) playing_ = false;
}

std::shared_ptr<const Mesh> ParticleEmitter::BuildMesh(const CameraParams& camera) {
  if (particles_.empty()) return nullptr;
  std::vector<Billboard> quads;
  quads.reserve(particles_.size());
  for (const Particle& p : particles_) {
    // Also covers a lifetime of zero, which would otherwise divide by zero.
    float t = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    quads.push_back(
        {p.position, startSize + (endSize - startSize) * t, LerpColor(startColor, endColor, t)});
  }
  BuildBillboards(quads, CameraRight(camera), CameraUp(camera), *mesh_);
  return mesh_;
}

}  // namespace engine
