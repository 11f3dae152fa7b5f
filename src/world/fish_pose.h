#pragma once
// How a live fish carries itself, beside what its proxy decides: the head leads into a turn
// while it flees (from a boat, a wall or the cone), the tail beats faster then, the rim glints
// while a catcher drains it, and it flashes with sparkles the moment it is caught. A fish that
// swims deeper than the water lets one see is drawn higher, its back and fin breaking the
// surface: the sea is opaque, and a fish hidden under it could not be told from empty water. Only
// the drawing moves; the fish itself (its body for physics, its depth) stays where it swims.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {
class Animator;
class Node;
class Outlinable;
class ParticleEmitter;
}  // namespace engine

class FishProxy;

class FishPose : public engine::Component {
 public:
  // The most the head turns ahead of the body, in degrees.
  float maxLead = 32;
  // Seconds for the lean to follow the turn.
  float leadTime = 0.12f;
  // World height below which the belly is not drawn: just under the sea's surface (y -0.3 at
  // rest), so a deep fish shows its back.
  float lowestBelly = -0.4f;

  void Start() override;
  void Update() override;
  float Lean() const { return lean_; }

 private:
  void Bind();
  // Raises the model and its sparkles to lowestBelly when the fish swims below it.
  void LiftToSurface();
  FishProxy* fish_ = nullptr;
  engine::Node* model_ = nullptr;
  engine::Node* shineNode_ = nullptr;
  engine::Vec3 shineAt_{};
  engine::Animator* anim_ = nullptr;
  engine::Outlinable* rim_ = nullptr;
  engine::ParticleEmitter* shine_ = nullptr;
  float rimWidth_ = 0;
  float lean_ = 0;
  float leanVelocity_ = 0;
  float clock_ = 0;
  bool wasCaught_ = false;
  bool bound_ = false;
};
