#pragma once
// The open and close tweens of a window: local position, uniform scale or group alpha, on
// unscaled time with an ease-out curve. Stands in for the tween service until windows move to it.
#include <functional>

#include "platform/math/vec.h"

namespace engine {
class Node;
class CanvasGroup;
}  // namespace engine

class WindowTween {
 public:
  enum class Kind { LocalPosition, Scale, Alpha };

  static WindowTween LocalMove(engine::Node& node, engine::Vec3 to, float duration);
  static WindowTween ScaleTo(engine::Node& node, float to, float duration);
  static WindowTween FadeTo(engine::CanvasGroup& group, float to, float duration);

  WindowTween& OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }
  // Advances by dt; runs the completion once at the end. False once finished.
  bool Tick(float dt);
  bool Finished() const { return finished_; }
  float Duration() const { return duration_; }

 private:
  void Apply(float t);
  Kind kind_ = Kind::Scale;
  engine::Node* node_ = nullptr;
  engine::CanvasGroup* group_ = nullptr;
  engine::Vec3 from_, to_;
  float duration_ = 0, elapsed_ = 0;
  bool finished_ = false;
  std::function<void()> onComplete_;
};
