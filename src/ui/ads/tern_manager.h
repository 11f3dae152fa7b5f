#pragma once
// Starts the ad façade before the first frame and drives its interval timer every frame. The
// remote configuration fields are kept for the document the framework can fetch, which this
// game never asks for.
#include <string>

#include "core/scene_singleton.h"

namespace Tern {

class TernManager : public SceneSingleton<TernManager> {
 public:
  static constexpr float interTime = 60.0f;

  int totalRetry = 3;
  int curRetry = 0;
  bool noJson = false;
  std::string jsonUrl;
  static inline bool readyJson = false;

  void Start() override;
  void Update() override;
};

}  // namespace Tern
