#pragma once
// A short floating text (experience or gold just earned), shown for 2 s and then returned to
// the pool.
#include <string>

#include "platform/math/vec.h"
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
  // Puts the shown text at a place, lifted in its own plane just above the gain texts still on
  // screen that it would cover: catches in quick succession, or several rods landing fish at
  // once, would otherwise pile their texts on one spot where none can be read. Call after Use.
  void Place(engine::Vec3 at);
  void Recycle();
};
