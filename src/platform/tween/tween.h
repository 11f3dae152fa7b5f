#pragma once
// Tweens: a value driven from where it stands to a target over a duration, once per frame in the
// loop's tween phase.
//
//   TweenHandle t = Tween::Move(node, {0, 0, 10}, 1.0f)
//                       .SetEase(Ease::OutQuad)
//                       .SetUpdate(true)  // unscaled time: runs while the game is paused
//                       .OnComplete([] { ... });
//   if (t.IsRunning()) t.Kill();         // stop where it stands, no completion
//   t.Kill(true);                        // jump to the end and run the completion
//
// A tween reads its start value when it starts (after its delay), not when it is made. One that
// is made before the tween phase of a frame advances in that frame; one made inside the phase (a
// completion starting the next tween) advances from the next frame on. A tween tied to a scene
// object, a component or an alpha target dies quietly, without its completion, once that is
// destroyed; deactivating it does not stop them. Handles stay safe to use after their tween is
// gone: every call is then a no-op.
#include <cstdint>
#include <functional>

#include "platform/math/vec.h"
#include "platform/tween/ease.h"

namespace engine {

class Node;
class SceneObject;
class Component;
class AlphaTarget;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}

  uint64_t Id() const { return id_; }
  // Names no tween at all (never set, or cleared by assigning {}).
  bool IsNull() const { return id_ == 0; }
  // Still to finish: waiting for its delay or moving. False once completed, killed or orphaned.
  bool IsRunning() const;
  // Past its delay and moving.
  bool IsPlaying() const;

  // Settings, meant to be chained right after the tween is made.
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // True: advance on unscaled time, ignoring the game's time scale.
  TweenHandle& SetUpdate(bool unscaledTime);
  TweenHandle& OnComplete(std::function<void()> action);
  // The tween dies quietly with this object or component as well.
  TweenHandle& SetLink(const SceneObject& object);
  TweenHandle& SetLink(const Component& component);

  // Stops the tween. With complete, the value jumps to the target and the completion runs.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

  float Duration() const;
  // Seconds since the tween started moving (the delay not counted); 0 once it is gone.
  float Elapsed() const;

  bool operator==(const TweenHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

class Tween {
 public:
  // Node transforms. The tween is tied to the node's scene object.
  static TweenHandle Move(Node& node, Vec3 worldTarget, float duration);
  static TweenHandle LocalMove(Node& node, Vec3 localTarget, float duration);
  static TweenHandle MoveX(Node& node, float x, float duration);
  static TweenHandle MoveY(Node& node, float y, float duration);
  static TweenHandle MoveZ(Node& node, float z, float duration);
  static TweenHandle LocalMoveX(Node& node, float x, float duration);
  static TweenHandle LocalMoveY(Node& node, float y, float duration);
  static TweenHandle LocalMoveZ(Node& node, float z, float duration);
  static TweenHandle Scale(Node& node, Vec3 localScale, float duration);
  static TweenHandle Scale(Node& node, float uniformScale, float duration);
  // Rotations turn the shortest way from the start to the target.
  static TweenHandle Rotate(Node& node, Quat worldTarget, float duration);
  static TweenHandle Rotate(Node& node, Vec3 worldEulerDegrees, float duration);
  static TweenHandle LocalRotate(Node& node, Quat localTarget, float duration);
  static TweenHandle LocalRotate(Node& node, Vec3 localEulerDegrees, float duration);

  // Opacity of a UI group, a material, ... A target that is also a component links itself.
  static TweenHandle Fade(AlphaTarget& target, float alpha, float duration);

  // Any property through a getter and a setter. Link it (SetLink) when the setter reaches
  // into a scene object.
  static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float target,
                        float duration);
  static TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 target,
                        float duration);

  // Stops every tween tied to the object; returns how many.
  static int Kill(const SceneObject& object, bool complete = false);
  static int Kill(Node& node, bool complete = false);
  static int KillAll(bool complete = false);
  // Tweens still running.
  static int Count();
};

}  // namespace engine
