/*
 * Answers what the groups at and above a node make of it: ForGroups walks from the node towards
 * the root and hands each enabled group to a visitor, which returns false to end the walk.
 */
#include "platform/gui/canvas_group.h"

#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

namespace engine {

template <class F>
static void ForGroups(const Node& node, F&& f) {
  for (const Node* n = &node; n; n = n->Parent()) {
    bool stop = false;
    for (const auto& c : n->Object().Components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || g->IsDestroyed() || !g->Enabled()) continue;
      if (!f(*g)) return;
      // Acted on only after the whole node is done, so other groups on the same node still count.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

float CanvasGroup::EffectiveAlpha(const Node& node) {
  float a = 1;
  ForGroups(node, [&](CanvasGroup& g) {
    // A group at 0.5 inside another at 0.5 gives 0.25.
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::BlocksRaycasts(const Node& node) {
  bool blocks = true;
  ForGroups(node, [&](CanvasGroup& g) {
    if (!g.blocksRaycasts) blocks = false;
    // The first group that says no settles the answer and ends the walk.
    return blocks;
  });
  return blocks;
}

bool CanvasGroup::Interactable(const Node& node) {
  bool on = true;
  ForGroups(node, [&](CanvasGroup& g) {
    if (!g.interactable) on = false;
    return on;
  });
  return on;
}

}  // namespace engine
