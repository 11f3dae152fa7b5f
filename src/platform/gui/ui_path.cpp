/*
 * Turns slash paths into live scene objects, ranks objects by drawing order and spells an object's
 * path for logs. FindAllByPath splits off the first step and lets Collect look for it under each
 * root; TopMostOnScreen can then pick one from such a list. Nothing is stored between calls, and
 * the pointers returned do not own their objects.
 */
#include "platform/gui/ui_path.h"

#include <algorithm>
#include <unordered_map>

#include "platform/gui/canvas.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace engine {
namespace {

// Stops at a destroyed or inactive object together with everything below it, so a starting object
// found from a root has only active ancestors. The walk goes on below a match, because the same
// name may occur deeper.
void Collect(Node& n, std::string_view head, std::string_view rest, bool whole,
             std::vector<SceneObject*>& out) {
  SceneObject& o = n.Object();
  if (o.IsDestroyed() || !o.ActiveSelf()) return;
  if (o.Name() == head) {
    if (whole) {
      out.push_back(&o);
    } else if (Node* t = n.Find(rest); t && t->Object().ActiveInHierarchy()) {
      out.push_back(&t->Object());
    }
  }
  for (Node* c : n.Children()) Collect(*c, head, rest, whole, out);
}

}  // namespace

std::vector<SceneObject*> FindAllByPath(const Scene& scene, std::string_view path) {
  std::vector<SceneObject*> out;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty()) return out;
  // "/Root/btnClose/" has been trimmed to "Root/btnClose" here: head is "Root" and rest is
  // "btnClose". Without a slash the head is the whole path.
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (Node* root : scene.RootNodes())
    Collect(*root, head, rest, slash == std::string_view::npos, out);
  // A path reached from two starting objects (a name repeated along one branch) counts once.
  std::vector<SceneObject*> unique;
  for (SceneObject* o : out)
    if (std::find(unique.begin(), unique.end(), o) == unique.end()) unique.push_back(o);
  return unique;
}

SceneObject* TopMostOnScreen(const std::vector<SceneObject*>& objects,
                             const std::vector<Canvas*>& screenCanvasesBackToFront) {
  if (objects.empty()) return nullptr;
  if (objects.size() == 1) return objects.front();
  // Drawing order is a walk of each canvas, parents before children, later siblings later.
  std::unordered_map<const SceneObject*, int> order;
  int next = 0;
  std::vector<const Node*> stack;
  for (Canvas* c : screenCanvasesBackToFront) {
    stack.push_back(&c->Transform());
    while (!stack.empty()) {
      const Node* n = stack.back();
      stack.pop_back();
      order[&n->Object()] = next++;
      // The stack pops the last child pushed, so pushing in reverse numbers the first sibling
      // first.
      for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(*it);
    }
  }
  SceneObject* best = objects.front();
  // Any recorded order beats -1; if no object is on a listed canvas, the first one is returned.
  int bestOrder = -1;
  for (SceneObject* o : objects)
    if (auto it = order.find(o); it != order.end() && it->second > bestOrder) {
      best = o;
      bestOrder = it->second;
    }
  return best;
}

std::string ObjectPath(const SceneObject& object) {
  std::string path = object.Name();
  for (const Node* p = object.Transform().Parent(); p; p = p->Parent())
    path = p->Object().Name() + "/" + path;
  return path;
}

}  // namespace engine
