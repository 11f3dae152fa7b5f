#pragma once
// Layout of interface elements. A rectangle is placed inside its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of itself) and a size delta; its anchored position
// is the pivot's offset from the anchor reference point.
//
// The node's local position stays the transform's truth (tweens and game code write it); this
// component keeps the anchored position in step with it, so that a change of the parent's size
// (a new window size) moves the element with its anchors. Units are the canvas's reference
// units; a screen-space canvas maps them to screen pixels with origin bottom-left, y up.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: bottom-left corner
  constexpr float XMax() const { return x + w; }
  constexpr float YMax() const { return y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
  constexpr bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 AnchoredPosition();
  void SetAnchoredPosition(Vec2 p);
  // Template value: wins over the node's position at the first layout.
  void SetInitialAnchoredPosition(Vec2 p);
  // The rectangle's size in its own units.
  Vec2 Size();
  // Changes the size delta so the rectangle gets this size under its current anchors.
  void SetSize(Vec2 size);
  // Relative to the pivot, in the node's local units.
  Rect LocalRect();
  // Bounding box of the four corners in world space (screen pixels on a screen-space canvas).
  // Passes that have just run SyncTree over the canvas skip the per-call sync.
  Rect WorldRect(bool sync = true);
  // Bounding box of the corners in another node's local space (a world-space canvas's plane).
  Rect RectIn(const Node& space, bool sync = true);

  // Brings this rectangle and its ancestors up to date.
  void Sync();
  // Brings a whole subtree up to date, parents first.
  static void SyncTree(Node& root);

  void Awake() override;

 private:
  friend class Canvas;
  void SyncSelf();
  Vec2 anchoredPosition_{};
  bool anchoredSet_ = false;
  bool synced_ = false;
  Vec2 lastOffset_{};
  Vec2 lastWritten_{};
  Vec2 size_{};
};

}  // namespace engine
