#pragma once
// Object templates ("prefabs"): JSON files under the content root describing a tree of scene
// objects with their components and field values.
//
//   { "name": "Boat_1", "layer": "Boat", "tag": "Player", "active": true,
//     "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//     "components": [ { "type": "BoxCollider", "size": [1,1,2] } ],
//     "children": [ { "name": "RayPoint", ... }, { "template": "Prefab/FX/Fx_Coin" } ] }
//
// A child with "template" includes another template file; its own keys override the included
// root's name, active flag, layer, tag and transform. Templates are checked completely when they
// load: an unknown key, layer, component type or field, or a value of the wrong kind is an error
// naming the file and the JSON path, and the template does not load.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/templates/field_parse.h"

namespace engine {

class SceneObject;
class Node;

struct ObjectTemplate {
  std::string resourcePath;  // "Prefab/Boat/Boat_1"
  std::string file;          // the file it came from
  Json root;                 // with includes resolved
  std::string Name() const;
};

struct TemplateResult {
  std::shared_ptr<const ObjectTemplate> value;
  std::string error;  // "<file>: <json path>: <what>" when value is null
};

class TemplateLibrary {
 public:
  // Loads (once) and checks the template at a resource path.
  static TemplateResult Load(std::string_view resourcePath);
  // Parses and checks a template from text (tests, tools).
  static TemplateResult Parse(std::string_view text, std::string_view fileLabel);
  // Builds the tree under parent (or at the scene root); its hooks run once it is complete.
  static SceneObject* Instantiate(const ObjectTemplate& t, Node* parent);
  static void ClearCache();
};

}  // namespace engine
