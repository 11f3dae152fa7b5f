#pragma once
// The start-up component: brings the game up in its binding order before the first frame and
// drives the per-physics-step simulation afterwards. It knows every layer, so it lives with the
// entry points.
#include "core/scene_singleton.h"

class Launch : public SceneSingleton<Launch> {
 public:
  // Replaces the duplicate guard: the scene places exactly one Launch.
  void Awake() override;
  void Start() override { InitClient(); }
  void FixedUpdate() override;
  void Update() override;
  void OnApplicationQuit() override;

  void InitClient();
  void InitLogic();
};
