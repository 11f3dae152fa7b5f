/*
 * Reads materials from JSON and shares them by resource path. LoadMaterialResource looks in the
 * cache first, then passes the file's text to ParseMaterial, which hands each key to ReadKey and
 * stops at the first error. Failures are cached as results with a null value and a message.
 */
#include "platform/render/material_file.h"

#include <map>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/templates/field_parse.h"

namespace engine {
namespace {

std::map<std::string, MaterialResult>& Cache() {
  static std::map<std::string, MaterialResult> cache;
  return cache;
}

// Returns an empty string on success, otherwise the bare reason; ParseMaterial puts the label and
// key in front. Keys that are absent leave the Material defaults as they are.
std::string ReadKey(const std::string& key, const Json& v, Material& m) {
  if (key == "shader") {
    std::string name;
    if (auto err = FieldParser<std::string>::Parse(v, name); !err.empty()) return err;
    if (name == "lit")
      m.shader = ShaderKind::Lit;
    else if (name == "unlit")
      m.shader = ShaderKind::Unlit;
    else if (name == "sea")
      m.shader = ShaderKind::Sea;
    else
      return "unknown shader \"" + name + "\" (known: lit, unlit, sea)";
    return {};
  }
  if (key == "color") {
    // Parsing overwrites all of m.color, so the alpha is saved first. After "alpha": 0.5, a colour
    // that brings alpha 1 still ends at 0.5.
    float a = m.color.a;
    auto err = FieldParser<Color>::Parse(v, m.color);
    // "alpha" may come first; it wins over the colour's own alpha.
    if (err.empty() && a != 1) m.color.a = a;
    return err;
  }
  if (key == "alpha") {
    float a = 1;
    if (auto err = FieldParser<float>::Parse(v, a); !err.empty()) return err;
    if (a < 0 || a > 1) return "expected an alpha from 0 to 1";
    m.color.a = a;
    return {};
  }
  if (key == "secondaryColor") return FieldParser<Color>::Parse(v, m.secondary);
  if (key == "transparent") return FieldParser<bool>::Parse(v, m.transparent);
  if (key == "doubleSided") return FieldParser<bool>::Parse(v, m.doubleSided);
  if (key == "renderQueue") return FieldParser<int>::Parse(v, m.renderQueue);
  return "unknown key (known: shader, color, alpha, secondaryColor, transparent, doubleSided, "
         "renderQueue)";
}

}  // namespace

MaterialResult ParseMaterial(std::string_view text, std::string_view label) {
  MaterialResult r;
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches together with arrays and plain numbers.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    r.error = std::string(label) + ": not a JSON object";
    return r;
  }
  auto m = std::make_shared<Material>();
  for (auto& [key, value] : j.items()) {
    if (key.starts_with("_")) continue;  // notes for people
    if (auto err = ReadKey(key, value, *m); !err.empty()) {
      r.error = std::string(label) + ": " + key + ": " + err;
      return r;
    }
  }
  // The value is set only after every key has been read, so a caller never receives a half-filled
  // material.
  r.value = std::move(m);
  return r;
}

MaterialResult LoadMaterialResource(const std::string& path) {
  if (auto it = Cache().find(path); it != Cache().end()) return it->second;
  // References into a std::map stay valid when other entries are added, so the slot can be held
  // while the file is loaded.
  MaterialResult& slot = Cache()[path];
  // The resolved file name is needed besides the text because it labels the parse errors.
  std::optional<std::string> file = Resources::Resolve(path);
  std::optional<std::string> text = Resources::LoadText(path);
  if (!file || !text)
    slot.error = "Material '" + path + "': no file under " + Resources::Root();
  else
    slot = ParseMaterial(*text, *file);
  if (!slot.value) Log::Error(slot.error);
  // The result is copied but its Material is shared: a change made through the pointer shows for
  // everyone who loaded this path.
  return slot;
}

void ClearMaterialCache() {
  Cache().clear();
}

}  // namespace engine
