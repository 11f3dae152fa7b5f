/*
 * Builds list rows by looking up the pattern's description in the window template, instantiating a
 * copy of it beside the pattern and moving the copy down according to its index.
 */
#include "ui/pattern_row.h"

#include <sstream>

#include "core/local_asset_mgr.h"
#include "platform/gui/rect_transform.h"
#include "platform/log/log.h"
#include "platform/templates/object_template.h"

namespace {

constexpr float kRowGap = 12;

// The JSON of the descendant named along path, or null.
const engine::Json* FindChild(const engine::Json& root, const std::string& path) {
  const engine::Json* node = &root;
  std::stringstream parts(path);
  std::string name;
  // Each name between slashes goes one level down. The first child of that name wins, and an empty
  // path gives the root itself.
  while (std::getline(parts, name, '/')) {
    const engine::Json* next = nullptr;
    if (node->contains("children") && (*node)["children"].is_array())
      for (const engine::Json& child : (*node)["children"])
        if (child.is_object() && child.value("name", std::string()) == name) {
          next = &child;
          break;
        }
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

}  // namespace

engine::SceneObject* InstantiatePattern(const std::string& winName, const std::string& patternPath,
                                        engine::Node& pattern, size_t index) {
  auto win = LocalAssetMgr::Instance().Load_UI(winName);
  if (!win) return nullptr;
  // row points into the JSON held by win, so win has to stay alive until the description is copied
  // below.
  const engine::Json* row = FindChild(win->root, patternPath);
  if (!row) {
    engine::Log::Error(win->file + ": no pattern row at " + patternPath);
    return nullptr;
  }
  engine::ObjectTemplate copy;
  copy.resourcePath = win->resourcePath + "/" + patternPath;
  copy.file = win->file;
  copy.root = *row;
  engine::SceneObject* go = engine::TemplateLibrary::Instantiate(copy, pattern.Parent());
  if (!go) return nullptr;
  go->SetName(pattern.Object().Name() + "_" + std::to_string(index));
  engine::RectTransform::SyncTree(go->Transform());
  // The list has no layout of its own: rows go one under the other at the pattern's pitch.
  auto* from = pattern.Object().GetComponent<engine::RectTransform>();
  auto* to = go->GetComponent<engine::RectTransform>();
  if (from && to) {
    engine::Vec2 at = from->AnchoredPosition();
    // Row 0 lies exactly over the pattern. With a pattern 100 high, row 2 sits 2 * (100 + 12) =
    // 224 units lower. If either object lacks a RectTransform, the copy stays where the template
    // put it.
    at.y -= static_cast<float>(index) * (from->Size().y + kRowGap);
    to->SetAnchoredPosition(at);
  }
  return go;
}
