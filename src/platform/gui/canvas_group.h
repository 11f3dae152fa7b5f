#pragma once
// Group alpha over a subtree: alpha multiplies down the tree, and a group can stop its subtree
// from being hit or from being interactable.
#include "platform/scene/component.h"

namespace engine {

class Node;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Product of every enabled group's alpha from the node up (to a group that ignores parents).
  static float EffectiveAlpha(const Node& node);
  static bool BlocksRaycasts(const Node& node);
  static bool Interactable(const Node& node);
};

}  // namespace engine
