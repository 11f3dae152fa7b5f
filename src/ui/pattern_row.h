#pragma once
// List windows keep one hidden pattern row in their template; rows are built from the
// pattern's own template description, kept for the window's life and reused at every refresh.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

// A new copy of the row at patternPath (relative to the window root) of the template
// "ui/Win_" + winName, made beside the pattern and stacked below it as row index of the list.
// Null, with a logged error naming the template and the path, when the template has no such
// child. Copies are named after the pattern with their index ("bgList_0").
engine::SceneObject* InstantiatePattern(const std::string& winName, const std::string& patternPath,
                                        engine::Node& pattern, size_t index);

// Row i of the list: the kept one if there is one, else a new one from the pattern. Null when
// the pattern cannot be built; the list is then left as it was.
template <class View>
View* RowAt(std::vector<std::unique_ptr<View>>& list, size_t i, const std::string& winName,
            const std::string& patternPath, engine::Node* pattern) {
  if (i < list.size()) return list[i].get();
  if (!pattern) return nullptr;
  engine::SceneObject* go = InstantiatePattern(winName, patternPath, *pattern, i);
  if (!go) return nullptr;
  list.push_back(std::make_unique<View>(go));
  return list.back().get();
}

// Hides and empties every row from count on; they stay for later refreshes.
template <class View>
void ClearRowsFrom(std::vector<std::unique_ptr<View>>& list, size_t count) {
  for (size_t i = count; i < list.size(); ++i) list[i]->ClearData();
}
