/*
 * Climbs the parent chain and returns the first enabled Outlinable, so a disabled one hides none
 * above it.
 */
#include "platform/render/world_text.h"

#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

namespace engine {

const Outlinable* OutlineOver(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    if (const auto* o = n->Object().GetComponent<Outlinable>(); o && o->Enabled()) return o;
  return nullptr;
}

}  // namespace engine
