/*
 * Turns the JSON text of an animator controller into checked data in which names have become
 * indices, and caches loaded results by resource path. Load looks in the cache, reads the text and
 * hands it to Parse, which runs a Reader over the document. The Reader fills the controller
 * section by section, since later sections look up names from earlier ones. A failed check returns
 * false up to Parse, which then gives back a null value with the recorded error.
 */
#include "platform/animation/animator_controller.h"

#include <initializer_list>
#include <unordered_map>

#include "platform/resources/resources.h"
#include "platform/templates/field_parse.h"

namespace engine {
namespace {

// The map is built on first use. It shares ownership, so a loaded controller stays alive until
// ClearCache even when no animator uses it.
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}

// A linear search for the first match. The Reader refuses duplicate names and only appends items,
// so an index handed out stays right.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

// Checks and copies together: values go straight into out, so after a false result it may be
// partly filled and must be dropped.
struct Reader {
  std::string file;
  std::string error;
  AnimatorController& out;

  // Always returns false, so a check can report and leave in one statement. Only the first message
  // is kept. An unknown clip in the first state of a.json gives "a.json: /states/0/clip: unknown
  // clip 'run'".
  bool Fail(const std::string& path, const std::string& what) {
    if (error.empty()) error = file + ": " + (path.empty() ? "/" : path) + ": " + what;
    return false;
  }

  // Also the guard that j is an object, so callers run it before they look up keys in j.
  bool OnlyKeys(const Json& j, const std::string& path, std::initializer_list<const char*> keys) {
    if (!j.is_object()) return Fail(path, "expected an object");
    for (auto& [key, value] : j.items()) {
      if (key.starts_with("_")) continue;
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) return Fail(path + "/" + key, "unknown key");
    }
    return true;
  }

  bool Name(const Json& j, const std::string& path, std::string& name) {
    if (!j.contains("name")) return Fail(path, "missing \"name\"");
    if (!j["name"].is_string() || j["name"].get<std::string>().empty())
      return Fail(path + "/name", "expected a name");
    name = j["name"].get<std::string>();
    return true;
  }

  // A vector, or one number for all three axes.
  bool Vector(const Json& j, const std::string& path, Vec3& v) {
    if (j.is_number()) {
      float f = j.get<float>();
      v = {f, f, f};
      return true;
    }
    if (auto err = FieldParser<Vec3>::Parse(j, v); !err.empty())
      return Fail(path, "expected a number or [x, y, z]");
    return true;
  }

  // An absent key succeeds and leaves v as it was, so the default in the target struct stands. A
  // caller that needs the key must test for it.
  bool Number(const Json& j, const std::string& key, const std::string& path, float& v) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return Fail(path + "/" + key, "expected a number");
    v = j[key].get<float>();
    return true;
  }

  bool Flag(const Json& j, const std::string& key, const std::string& path, bool& v) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return Fail(path + "/" + key, "expected true or false");
    v = j[key].get<bool>();
    return true;
  }

  bool Parameters(const Json& list) {
    if (!list.is_array()) return Fail("/parameters", "expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string path = "/parameters/" + std::to_string(i);
      const Json& p = list[i];
      if (!OnlyKeys(p, path, {"name", "type", "default"})) return false;
      AnimatorParameter param;
      if (!Name(p, path, param.name)) return false;
      if (IndexByName(out.parameters, param.name) >= 0)
        return Fail(path + "/name", "parameter '" + param.name + "' is defined twice");
      // A missing type and one that is not a string both become the empty string, which the chain
      // below refuses with the same message.
      std::string type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>()
                                                                     : std::string();
      if (type == "trigger")
        param.isTrigger = true;
      else if (type != "bool")
        return Fail(path + "/type", "expected \"trigger\" or \"bool\"");
      if (p.contains("default") && param.isTrigger)
        return Fail(path + "/default", "a trigger has no default");
      if (!Flag(p, "default", path, param.defaultValue)) return false;
      out.parameters.push_back(std::move(param));
    }
    return true;
  }

  // Times may repeat but not go back: with a length of 0.4, the times 0, 0.2, 0.2, 0.4 pass, while
  // 0, 0.3, 0.2 fails at the third key. The first key need not be at 0, nor the last at the end.
  bool Keys(const Json& list, const std::string& path, AnimationTrack& t, float length) {
    if (!list.is_array() || list.empty()) return Fail(path, "expected a list of [time, value]");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string kp = path + "/" + std::to_string(i);
      const Json& k = list[i];
      if (!k.is_array() || k.size() != 2 || !k[0].is_number())
        return Fail(kp, "expected [time, value]");
      Keyframe key;
      key.time = k[0].get<float>();
      if (key.time < 0 || key.time > length)
        return Fail(kp + "/0", "time outside the clip's length");
      if (!t.keys.empty() && key.time < t.keys.back().time)
        return Fail(kp + "/0", "keys must be in time order");
      if (!Vector(k[1], kp + "/1", key.value)) return false;
      t.keys.push_back(key);
    }
    return true;
  }

  bool Track(const Json& j, const std::string& path, AnimationTrack& t, float length) {
    if (!OnlyKeys(j, path, {"path", "property", "shape", "keys", "ease", "amount", "cycles"}))
      return false;
    if (j.contains("path")) {
      if (!j["path"].is_string()) return Fail(path + "/path", "expected a child path");
      t.path = j["path"].get<std::string>();
    }
    std::string prop = j.contains("property") && j["property"].is_string()
                           ? j["property"].get<std::string>()
                           : std::string();
    if (prop == "position")
      t.property = TrackProperty::Position;
    else if (prop == "rotation")
      t.property = TrackProperty::Rotation;
    else if (prop == "scale")
      t.property = TrackProperty::Scale;
    else
      return Fail(path + "/property", "expected \"position\", \"rotation\" or \"scale\"");
    if (j.contains("ease")) {
      if (!j["ease"].is_string() || !ParseEase(j["ease"].get<std::string>(), t.ease))
        return Fail(path + "/ease", "unknown easing");
    }
    // The two tests are equal when both keys are there or neither is, and both cases are errors.
    if (j.contains("keys") == j.contains("shape"))
      return Fail(path, "a track has either \"keys\" or a \"shape\"");
    if (j.contains("keys")) return Keys(j["keys"], path + "/keys", t, length);
    static const std::pair<const char*, TrackShape> kShapes[] = {
        {"bob", TrackShape::Bob},   {"spin", TrackShape::Spin}, {"punch", TrackShape::Punch},
        {"sink", TrackShape::Sink}, {"open", TrackShape::Open},
    };
    const Json& shape = j["shape"];
    bool found = false;
    for (auto& [name, kind] : kShapes)
      if (shape.is_string() && shape.get<std::string>() == name) {
        t.shape = kind;
        found = true;
      }
    if (!found) return Fail(path + "/shape", "expected bob, spin, punch, sink or open");
    if (!j.contains("amount")) return Fail(path, "missing \"amount\"");
    if (!Vector(j["amount"], path + "/amount", t.amount)) return false;
    return Number(j, "cycles", path, t.cycles);
  }

  bool Clips(const Json& list) {
    if (!list.is_array()) return Fail("/clips", "expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string path = "/clips/" + std::to_string(i);
      const Json& c = list[i];
      if (!OnlyKeys(c, path, {"name", "length", "loop", "tracks"})) return false;
      AnimationClip clip;
      if (!Name(c, path, clip.name)) return false;
      if (IndexByName(out.clips, clip.name) >= 0)
        return Fail(path + "/name", "clip '" + clip.name + "' is defined twice");
      // Number would let a missing length pass, hence this test. The length must be known before
      // the tracks are read, because their key times are checked against it.
      if (!c.contains("length")) return Fail(path, "missing \"length\"");
      if (!Number(c, "length", path, clip.length)) return false;
      if (!(clip.length > 0)) return Fail(path + "/length", "a clip lasts more than 0 seconds");
      if (!Flag(c, "loop", path, clip.loop)) return false;
      if (c.contains("tracks")) {
        const Json& tracks = c["tracks"];
        if (!tracks.is_array()) return Fail(path + "/tracks", "expected a list");
        for (size_t k = 0; k < tracks.size(); ++k) {
          AnimationTrack t;
          if (!Track(tracks[k], path + "/tracks/" + std::to_string(k), t, clip.length))
            return false;
          clip.tracks.push_back(std::move(t));
        }
      }
      out.clips.push_back(std::move(clip));
    }
    return true;
  }

  // Resolves names to indices, so it may run only once the parameters and all states are in the
  // controller. With the states Idle and Catch in that order, a "to" of Catch becomes target 1.
  bool Transition(const Json& j, const std::string& path, AnimatorTransition& t) {
    if (!OnlyKeys(j, path, {"to", "trigger", "bool", "value", "atEnd"})) return false;
    if (!j.contains("to") || !j["to"].is_string()) return Fail(path, "missing \"to\" state");
    std::string to = j["to"].get<std::string>();
    t.target = out.FindState(to);
    if (t.target < 0) return Fail(path + "/to", "unknown state '" + to + "'");
    // An absent key succeeds and leaves the index at -1, meaning no such condition. The kind is
    // checked because triggers and bools share one parameter list.
    auto param = [&](const char* key, bool wantTrigger, int& index) {
      if (!j.contains(key)) return true;
      if (!j[key].is_string()) return Fail(path + "/" + key, "expected a parameter name");
      std::string name = j[key].get<std::string>();
      index = out.FindParameter(name);
      if (index < 0) return Fail(path + "/" + key, "unknown parameter '" + name + "'");
      if (out.parameters[index].isTrigger != wantTrigger)
        return Fail(path + "/" + key,
                    "'" + name + "' is not a " + (wantTrigger ? "trigger" : "bool"));
      return true;
    };
    if (!param("trigger", true, t.trigger) || !param("bool", false, t.boolParam)) return false;
    if (j.contains("value") && t.boolParam < 0) return Fail(path + "/value", "no \"bool\" to test");
    if (!Flag(j, "value", path, t.boolValue) || !Flag(j, "atEnd", path, t.atEnd)) return false;
    // The flag's value counts, not its presence: "atEnd": false alone is still a transition
    // without a condition and is refused.
    if (t.trigger < 0 && t.boolParam < 0 && !t.atEnd)
      return Fail(path, "a transition needs a trigger, a bool or \"atEnd\"");
    return true;
  }

  // The out parameter hides the Reader's out: results go to the given list, while Transition looks
  // names up in the controller.
  bool Transitions(const Json& j, const std::string& path, std::vector<AnimatorTransition>& out) {
    if (!j.is_array()) return Fail(path, "expected a list");
    for (size_t i = 0; i < j.size(); ++i) {
      AnimatorTransition t;
      if (!Transition(j[i], path + "/" + std::to_string(i), t)) return false;
      out.push_back(t);
    }
    return true;
  }

  bool States(const Json& list) {
    if (!list.is_array() || list.empty()) return Fail("/states", "expected a list of states");
    // Names first, so transitions may point forwards.
    for (size_t i = 0; i < list.size(); ++i) {
      std::string path = "/states/" + std::to_string(i);
      const Json& s = list[i];
      if (!OnlyKeys(s, path, {"name", "clip", "speed", "transitions"})) return false;
      AnimatorState state;
      if (!Name(s, path, state.name)) return false;
      if (out.FindState(state.name) >= 0)
        return Fail(path + "/name", "state '" + state.name + "' is defined twice");
      if (s.contains("clip")) {
        if (!s["clip"].is_string()) return Fail(path + "/clip", "expected a clip name");
        std::string clip = s["clip"].get<std::string>();
        // Clips are read before states, so the index is final. Without a "clip" key it stays -1.
        state.clip = out.FindClip(clip);
        if (state.clip < 0) return Fail(path + "/clip", "unknown clip '" + clip + "'");
      }
      if (!Number(s, "speed", path, state.speed)) return false;
      if (!(state.speed > 0)) return Fail(path + "/speed", "expected a speed above 0");
      out.states.push_back(std::move(state));
    }
    // Entry i of the list is state i of the controller, as the first pass added one state per
    // entry and proved each an object.
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].contains("transitions") &&
          !Transitions(list[i]["transitions"], "/states/" + std::to_string(i) + "/transitions",
                       out.states[i].transitions))
        return false;
    return true;
  }

  // The calls follow dependencies, not the order of keys in the file: states look up clips, and
  // transitions look up parameters and states. A name that refers to an absent section fails.
  bool Read(const Json& root) {
    if (!OnlyKeys(root, "", {"parameters", "clips", "states", "initial", "anyState"})) return false;
    if (root.contains("parameters") && !Parameters(root["parameters"])) return false;
    if (root.contains("clips") && !Clips(root["clips"])) return false;
    if (!root.contains("states")) return Fail("", "missing \"states\"");
    if (!States(root["states"])) return false;
    if (root.contains("anyState") && !Transitions(root["anyState"], "/anyState", out.anyState))
      return false;
    // Without "initial" the index stays 0, the first state, which exists because States refuses an
    // empty list.
    if (root.contains("initial")) {
      const Json& initial = root["initial"];
      if (!initial.is_string()) return Fail("/initial", "expected a state name");
      out.initialState = out.FindState(initial.get<std::string>());
      if (out.initialState < 0)
        return Fail("/initial", "unknown state '" + initial.get<std::string>() + "'");
    }
    return true;
  }
};

}  // namespace

int AnimatorController::FindParameter(std::string_view name) const {
  return IndexByName(parameters, name);
}
int AnimatorController::FindState(std::string_view name) const {
  return IndexByName(states, name);
}
int AnimatorController::FindClip(std::string_view name) const {
  return IndexByName(clips, name);
}

ControllerResult AnimatorControllerLibrary::Parse(std::string_view text,
                                                  std::string_view fileLabel) {
  auto controller = std::make_shared<AnimatorController>();
  controller->file = std::string(fileLabel);
  // With exceptions turned off, malformed text gives a discarded value rather than a throw, so it
  // is reported like the other errors.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return {nullptr, controller->file + ": /: not valid JSON"};
  Reader reader{controller->file, {}, *controller};
  if (!reader.Read(root)) return {nullptr, reader.error};
  return {std::move(controller), {}};
}

// A failure is not cached, so a later call tries the file again. Callers with the same path share
// one controller.
ControllerResult AnimatorControllerLibrary::Load(std::string_view resourcePath) {
  std::string key(resourcePath);
  if (auto it = Cache().find(key); it != Cache().end()) return {it->second, {}};
  auto text = Resources::LoadText(resourcePath);
  if (!text) return {nullptr, "no animator controller at '" + key + "'"};
  ControllerResult r = Parse(*text, Resources::Resolve(resourcePath).value_or(key));
  if (!r.value) return r;
  // Parse's result is const, so a copy is made to set the resource path, which Parse does not
  // know.
  auto named = std::make_shared<AnimatorController>(*r.value);
  named->resourcePath = key;
  Cache()[key] = named;
  return {named, {}};
}

// Controllers still held elsewhere live on; the next Load of a path parses it afresh and gives a
// different object.
void AnimatorControllerLibrary::ClearCache() {
  Cache().clear();
}

}  // namespace engine
