#pragma once
// Clips move node transforms procedurally. A clip is a list of tracks; each drives one property
// (position, rotation or scale) of one node under the animator, relative to the pose that node
// had when the animator bound it:
//   position: an offset added to the bound local position;
//   rotation: Euler degrees turned on top of the bound local rotation;
//   scale:    a factor multiplied into the bound local scale (keys give the factor itself,
//             shapes give the change from 1).
// A track is either keyframes (linear, or eased within each segment) or a named shape over the
// clip's length u = 0..1:
//   bob    amount * sin(2 pi cycles u)      (returns to rest at both ends)
//   spin   amount * cycles * u              (amount in degrees per cycle)
//   punch  amount * sin(pi u)               (out and back once)
//   sink   amount * ease(u)                 (moves away and stays: a sinking fence)
//   open   amount * ease(u)                 (the same curve, named for doors and lids)
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/tween/ease.h"

namespace engine {

enum class TrackProperty { Position, Rotation, Scale };
enum class TrackShape { Keys, Bob, Spin, Punch, Sink, Open };

struct Keyframe {
  float time = 0;  // seconds from the clip's start
  Vec3 value;
};

struct AnimationTrack {
  std::string path;  // child path from the animator's node; empty for the node itself
  TrackProperty property = TrackProperty::Position;
  TrackShape shape = TrackShape::Keys;
  std::vector<Keyframe> keys;  // ascending times
  Ease ease = Ease::Linear;
  Vec3 amount;
  float cycles = 1;

  // The track's value at a time within the clip, in the property's relative terms above.
  Vec3 Sample(float time, float clipLength) const;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds, > 0
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  // Clip time for a time spent in the state: wraps when looping, holds the end otherwise.
  float LocalTime(double stateTime) const;
};

}  // namespace engine
