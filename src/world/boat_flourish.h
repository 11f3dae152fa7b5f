#pragma once
// The player's boat taking a bow: when an upgrade is bought it swells and hops (the trigger
// Upgrade of its rocking animation), flashes a white rim and throws up sparkles; when a grade
// rises a gold fountain bursts from it. Listens to the upgrade and grade messages by itself.
#include <vector>

#include "core/send.h"
#include "platform/scene/component.h"

namespace engine {
class Animator;
class Outlinable;
class ParticleEmitter;
class SceneObject;
}  // namespace engine

class BoatFlourish : public engine::Component {
 public:
  // Seconds the white rim stays after an upgrade, and the gold fountain after a grade.
  float flashTime = 0.35f;
  float fountainTime = 2.0f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Upgraded();
  void GradeRose();
  bool Flashing() const { return flashLeft_ > 0; }
  bool Fountaining() const { return fountainLeft_ > 0; }

 private:
  void OnUpgrade(const SendArgs&) { Upgraded(); }
  void OnGrade(const SendArgs& args);
  void Bind();

  engine::Animator* anim_ = nullptr;
  engine::Outlinable* rim_ = nullptr;
  engine::ParticleEmitter* sparkle_ = nullptr;
  engine::SceneObject* fountain_ = nullptr;
  std::vector<engine::ParticleEmitter*> fountainSparks_;
  float flashLeft_ = 0;
  float fountainLeft_ = 0;
  bool bound_ = false;
  bool listening_ = false;
};
