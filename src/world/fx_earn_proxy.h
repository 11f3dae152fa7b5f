#pragma once
// A short floating text (experience or gold just earned), shown for 2 s and then returned to
// the pool.
#include <string>

#include "platform/routines/routine.h"
#include "platform/scene/component.h"

namespace engine {
class Animator;
class TextMesh;
}  // namespace engine

class FxEarnProxy : public engine::Component {
 public:
  // The label child every gain-text template has.
  static constexpr const char* kLabelChild = "txtEarn";

  engine::Animator* animEarn = nullptr;
  engine::TextMesh* txtEarn = nullptr;
  engine::RoutineHandle coDelay;

  void Init();
  void Use(const std::string& str);
  void Recycle();
};
