#pragma once
// Animator controllers: content files under "anim/" that name parameters, clips and a state
// machine.
//
//   { "parameters": [ { "name": "Catch", "type": "trigger" },
//                     { "name": "Fast", "type": "bool", "default": false } ],
//     "clips": [ { "name": "catch", "length": 0.4, "loop": false,
//                  "tracks": [ { "path": "Model", "property": "scale",
//                                "keys": [[0, 1], [0.2, [1.3, 1.3, 1.3]], [0.4, 1]] },
//                              { "property": "position", "shape": "bob",
//                                "amount": [0, 0.1, 0], "cycles": 2 } ] } ],
//     "initial": "Idle",
//     "states": [ { "name": "Idle", "clip": "idle",
//                   "transitions": [ { "to": "Catch", "trigger": "Catch" },
//                                    { "to": "Swim", "bool": "Fast", "value": true } ] },
//                 { "name": "Catch", "clip": "catch", "speed": 1,
//                   "transitions": [ { "to": "Idle", "atEnd": true } ] } ],
//     "anyState": [ { "to": "Close", "trigger": "Close" } ] }
//
// A transition fires when all its conditions hold: its trigger is set (and is then consumed),
// its bool has the given value (true when "value" is left out), and with "atEnd" the state's
// clip has played to its end (at once for a state without a clip). Keys starting with "_" are
// comments. Everything else that is not understood is an error naming the file and JSON path.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace engine {

struct AnimatorParameter {
  std::string name;
  bool isTrigger = false;
  bool defaultValue = false;  // bools only
};

struct AnimatorTransition {
  int target = -1;     // state index
  int trigger = -1;    // parameter index, or -1
  int boolParam = -1;  // parameter index, or -1
  bool boolValue = true;
  bool atEnd = false;
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // clip index, or -1 for a state that holds the pose
  float speed = 1;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
  std::string resourcePath;
  std::string file;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;
  int initialState = 0;

  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  int FindClip(std::string_view name) const;
};

struct ControllerResult {
  std::shared_ptr<const AnimatorController> value;
  std::string error;  // "<file>: <json path>: <what>" when value is null
};

class AnimatorControllerLibrary {
 public:
  // Loads (once) and checks the controller at a resource path ("anim/fobedUnlock").
  static ControllerResult Load(std::string_view resourcePath);
  static ControllerResult Parse(std::string_view text, std::string_view fileLabel);
  static void ClearCache();
};

}  // namespace engine
