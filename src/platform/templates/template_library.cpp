/*
 * Turns template JSON into checked trees and builds scene objects from them. Load answers from a
 * cache or reads the file and hands it to Parse, which first splices in included templates and
 * then checks the resulting tree against the known keys, layers and registered component types.
 * Instantiate walks that tree with Build, which leans on those checks and reports no errors of its
 * own. Component types therefore have to be registered before a template that uses them is loaded.
 */
#include "platform/templates/object_template.h"

#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/templates/component_registry.h"

namespace engine {
namespace {

// Ends include cycles, which would otherwise recurse without end. A chain of 16 nested includes
// loads; the next one inside it is refused.
constexpr int kMaxIncludeDepth = 16;
const char* const kTransformKeys[] = {"name",     "active",   "layer", "tag",
                                      "position", "rotation", "scale"};

std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>> cache;
  return cache;
}

// Keys that start with an underscore are accepted and then ignored by the checks and by Build,
// which leaves room for notes in the JSON.
bool IsObjectKey(const std::string& key) {
  for (const char* k : kTransformKeys)
    if (key == k) return true;
  return key == "components" || key == "children" || key == "template" || key.starts_with("_");
}

// State of one check: the label put in messages, the first error found, and how many includes deep
// this file is.
struct Checker {
  std::string file;
  std::string error;
  int depth = 0;

  bool Fail(const std::string& path, const std::string& what) {
    // Keeps the first error only. The root has an empty path and is shown as "/".
    if (error.empty()) error = file + ": " + (path.empty() ? "/" : path) + ": " + what;
    return false;
  }

  // Replaces each include in node by the tree it names, working in place, so that later steps see
  // one plain tree.
  bool ResolveIncludes(Json& node, const std::string& path) {
    if (!node.is_object()) return Fail(path, "expected an object");
    if (node.contains("template")) {
      const Json& t = node["template"];
      if (!t.is_string()) return Fail(path + "/template", "expected a resource path");
      if (depth >= kMaxIncludeDepth)
        return Fail(path + "/template", "templates include each other");
      std::string included = t.get<std::string>();
      auto text = Resources::LoadText(included);
      if (!text) return Fail(path + "/template", "no template at '" + included + "'");
      // The false argument turns exceptions off: bad text gives a discarded value, tested next.
      Json base = Json::parse(*text, nullptr, false);
      if (base.is_discarded()) return Fail(path + "/template", "'" + included + "' is not JSON");
      ++depth;
      // The included file gets its own checker, so errors met while resolving it carry its name
      // and a path counted from its own root. The depth is passed on, or a cycle would start from
      // zero in every file.
      Checker inner{Resources::Resolve(included).value_or(included), {}, depth};
      bool ok = inner.ResolveIncludes(base, "");
      --depth;
      if (!ok) {
        // This text already names the inner file and path, so it is copied as it is rather than
        // passed through Fail.
        error = inner.error;
        return false;
      }
      // Replacement is whole, key by key, with no merging inside a value: a "components" list
      // beside "template" takes the place of the included list.
      for (auto& [key, value] : node.items())
        if (key != "template") base[key] = value;
      node = std::move(base);
    }
    // Runs after the splice, so children the including node brought itself are resolved too; those
    // from the included file have no includes left and pass through unchanged.
    if (node.contains("children")) {
      Json& children = node["children"];
      if (!children.is_array()) return Fail(path + "/children", "expected a list");
      for (size_t i = 0; i < children.size(); ++i)
        if (!ResolveIncludes(children[i], path + "/children/" + std::to_string(i))) return false;
    }
    return true;
  }

  // Works on the resolved tree, so a wrong value that came from an included file is reported under
  // the including file's label and at its path in the combined tree.
  bool CheckObject(const Json& node, const std::string& path) {
    if (!node.is_object()) return Fail(path, "expected an object");
    for (auto& [key, value] : node.items()) {
      std::string p = path + "/" + key;
      if (!IsObjectKey(key)) return Fail(p, "unknown key '" + key + "'");
      std::string err;
      if (key == "name" || key == "tag") {
        if (!value.is_string()) err = "expected a text";
      } else if (key == "active") {
        if (!value.is_boolean()) err = "expected true or false";
      } else if (key == "layer") {
        if (!value.is_string())
          err = "expected a layer name";
        else if (Layers::NameToLayer(value.get<std::string>()) < 0)
          err = "unknown layer '" + value.get<std::string>() + "'";
      } else if (key == "position" || key == "rotation" || key == "scale") {
        Vec3 v;
        // Only the shape matters here; the numbers are dropped and read again in Build.
        err = FieldParser<Vec3>::Parse(value, v);
      }
      if (!err.empty()) return Fail(p, err);
    }
    if (node.contains("components")) {
      const Json& comps = node["components"];
      if (!comps.is_array()) return Fail(path + "/components", "expected a list");
      for (size_t i = 0; i < comps.size(); ++i)
        if (!CheckComponent(comps[i], path + "/components/" + std::to_string(i))) return false;
    }
    if (node.contains("children")) {
      // Needs no list check, since ResolveIncludes has already refused children of another kind.
      const Json& children = node["children"];
      for (size_t i = 0; i < children.size(); ++i)
        if (!CheckObject(children[i], path + "/children/" + std::to_string(i))) return false;
    }
    return true;
  }

  bool CheckComponent(const Json& c, const std::string& path) {
    if (!c.is_object()) return Fail(path, "expected an object");
    // contains has to come first: indexing a const JSON object with a missing key is undefined.
    if (!c.contains("type") || !c["type"].is_string())
      return Fail(path + "/type", "missing component type");
    std::string type = c["type"].get<std::string>();
    const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type);
    if (!info) return Fail(path + "/type", "unknown component type '" + type + "'");
    for (auto& [key, value] : c.items()) {
      if (key == "type" || key.starts_with("_")) continue;
      if (key == "enabled") {
        if (!value.is_boolean()) return Fail(path + "/enabled", "expected true or false");
        continue;
      }
      auto it = info->fields.find(key);
      if (it == info->fields.end())
        return Fail(path + "/" + key, "unknown field '" + key + "' of " + type);
      // This is the same function Build calls later with a real component; the null target lets it
      // judge the value before any object exists.
      if (auto err = it->second(nullptr, value); !err.empty()) return Fail(path + "/" + key, err);
    }
    return true;
  }
};

// Creates the object for node, sets it up, then recurses with its transform node as the parent of
// the children. Keys that are absent leave the new object as CreateObject made it.
SceneObject* Build(Scene& scene, const Json& node, Node* parent) {
  SceneObject* obj = scene.CreateObject(node.value("name", std::string("GameObject")), parent);
  Node& n = obj->Transform();
  Vec3 v;
  if (node.contains("position") && FieldParser<Vec3>::Parse(node["position"], v).empty())
    n.SetLocalPosition(v);
  if (node.contains("rotation") && FieldParser<Vec3>::Parse(node["rotation"], v).empty())
    n.SetLocalEulerAngles(v);
  if (node.contains("scale") && FieldParser<Vec3>::Parse(node["scale"], v).empty())
    n.SetLocalScale(v);
  if (node.contains("layer")) obj->SetLayer(Layers::NameToLayer(node["layer"].get<std::string>()));
  if (node.contains("tag")) obj->SetTag(node["tag"].get<std::string>());
  if (node.contains("active")) obj->SetActive(node["active"].get<bool>());
  if (node.contains("components")) {
    for (const Json& c : node["components"]) {
      const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(c["type"]);
      if (!info) continue;  // checked at load
      // add also runs the type's OnAdd hook, so values from the template are applied over what the
      // hook set.
      Component* comp = info->add(*obj);
      // The JSON library keeps object keys sorted, so fields are applied in key order, not in file
      // order: "center" comes before "enabled", and "enabled" before "size".
      for (auto& [key, value] : c.items()) {
        if (key == "type" || key.starts_with("_")) continue;
        if (key == "enabled") {
          comp->SetEnabled(value.get<bool>());
          continue;
        }
        auto it = info->fields.find(key);
        if (it != info->fields.end()) it->second(comp, value);
      }
    }
  }
  if (node.contains("children"))
    for (const Json& child : node["children"]) Build(scene, child, &n);
  return obj;
}

}  // namespace

std::string ObjectTemplate::Name() const {
  // Empty when the root has no name, while Build calls such an object "GameObject".
  return root.value("name", std::string());
}

TemplateResult TemplateLibrary::Parse(std::string_view text, std::string_view fileLabel) {
  Checker check{std::string(fileLabel), {}, 0};
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return {nullptr, std::string(fileLabel) + ": not valid JSON"};
  // The order matters: CheckObject relies on includes being spliced in and on children being
  // lists, and does not run if resolving failed.
  if (!check.ResolveIncludes(root, "") || !check.CheckObject(root, ""))
    return {nullptr, check.error};
  auto t = std::make_shared<ObjectTemplate>();
  t->file = std::string(fileLabel);
  t->root = std::move(root);
  return {t, {}};
}

TemplateResult TemplateLibrary::Load(std::string_view resourcePath) {
  std::string key(resourcePath);
  // Only templates that passed are cached, so one that failed is read again at the next call.
  if (auto it = Cache().find(key); it != Cache().end()) return {it->second, {}};
  auto file = Resources::Resolve(resourcePath);
  if (!file) return {nullptr, "no template at '" + key + "'"};
  auto text = Resources::LoadText(resourcePath);
  if (!text) return {nullptr, *file + ": cannot be read"};
  TemplateResult r = Parse(*text, *file);
  if (!r.value) return r;
  // Parse created the object non-const and nobody else holds it yet, so writing through the cast
  // is allowed; the path is filled in before the template is shared.
  auto t = std::const_pointer_cast<ObjectTemplate>(r.value);
  t->resourcePath = key;
  Cache()[key] = r.value;
  return r;
}

SceneObject* TemplateLibrary::Instantiate(const ObjectTemplate& t, Node* parent) {
  // With a parent the new tree joins the parent's scene, which need not be the engine's current
  // one.
  Scene& scene = parent ? parent->Object().GetScene() : Engine::Current().GetScene();
  // Build runs wholly inside the batch, so that hooks find the children and field values in place.
  scene.BeginBatch();
  SceneObject* root = Build(scene, t.root, parent);
  scene.EndBatch(root);
  return root;
}

void TemplateLibrary::ClearCache() {
  // Templates a caller still holds live on through their shared pointers; the next Load reads the
  // file again.
  Cache().clear();
}

}  // namespace engine
