/*
 * Computes a rectangle's size and its node's local position from the parent's rectangle. SyncSelf
 * does this for one element and relies on the parent's size_ being current, so Sync runs it from
 * the ancestors down and SyncTree goes on through the descendants. Size and AnchoredPosition call
 * Sync first; WorldRect and RectIn can skip it and then use the size_ of the last layout.
 * lastWritten_ and lastOffset_ let SyncSelf tell outside moves from its own.
 */
#include "platform/gui/rect_transform.h"

#include <algorithm>

#include "platform/gui/canvas.h"
#include "platform/scene/node.h"
#include "platform/scene/scene_object.h"

namespace engine {
namespace {

constexpr Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}
constexpr Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

RectTransform* ParentRect(const Node& n) {
  Node* p = n.Parent();
  return p ? p->Object().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void RectTransform::Awake() {
  SyncTree(Transform());
}

void RectTransform::SyncSelf() {
  Node& n = Transform();
  if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
    if (canvas->IsWorldSpace()) {
      size_ = sizeDelta;
    } else {
      size_ = canvas->ApplyScreen();
      pivot = {0.5f, 0.5f};
    }
    synced_ = true;
    Vec3 lp = n.LocalPosition();
    lastWritten_ = {lp.x, lp.y};
    lastOffset_ = {};
    anchoredPosition_ = lastWritten_;
    return;
  }
  Vec2 parentSize{}, parentPivot{0.5f, 0.5f};
  if (RectTransform* p = ParentRect(n)) {
    parentSize = p->size_;
    parentPivot = p->pivot;
  }
  size_ = Mul(parentSize, anchorMax - anchorMin) + sizeDelta;
  // Distance from the parent's pivot to the anchor reference point. Anchors at 1 in a parent 800
  // wide with pivot 0.5 give 400, so an anchored position of -50 puts the node at 350; when the
  // parent grows to 1000 the offset is 500 and the node moves to 450.
  Vec2 offset = Mul(parentSize, Lerp2(anchorMin, anchorMax, pivot) - parentPivot);
  Vec3 lp = n.LocalPosition();
  Vec2 local{lp.x, lp.y};
  // The first layout has no earlier write to compare with, so it adopts the node's position unless
  // a template value was set.
  if (!synced_) {
    if (!anchoredSet_) anchoredPosition_ = local - offset;
  } else if (local != lastWritten_) {
    // Written from outside since the last layout: that value was relative to the last layout.
    anchoredPosition_ = local - lastOffset_;
  }
  Vec2 want = anchoredPosition_ + offset;
  if (want != local) n.SetLocalPosition({want.x, want.y, lp.z});
  lastWritten_ = want;
  lastOffset_ = offset;
  synced_ = true;
}

void RectTransform::Sync() {
  // Parents first: walk up to the top rectangle, then come back down.
  RectTransform* chain[64];
  int count = 0;
  for (RectTransform* r = this; r && count < 64; r = ParentRect(r->Transform())) chain[count++] = r;
  for (int i = count - 1; i >= 0; --i) chain[i]->SyncSelf();
}

void RectTransform::SyncTree(Node& root) {
  RectTransform* top = root.Object().GetComponent<RectTransform>();
  if (top) top->Sync();
  std::vector<Node*> stack(root.Children().rbegin(), root.Children().rend());
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (RectTransform* r = n->Object().GetComponent<RectTransform>()) r->SyncSelf();
    // Children go on the stack after their parent has been laid out, and in reverse so that
    // siblings are visited in order.
    for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(*it);
  }
}

Vec2 RectTransform::AnchoredPosition() {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  // Brings lastOffset_ up to date for the parent's present size before it is used below. Recording
  // lastWritten_ at the end stops the next SyncSelf from taking this move for an outside one.
  Sync();
  anchoredPosition_ = p;
  Vec2 want = p + lastOffset_;
  Vec3 lp = Transform().LocalPosition();
  Transform().SetLocalPosition({want.x, want.y, lp.z});
  lastWritten_ = want;
}

void RectTransform::SetInitialAnchoredPosition(Vec2 p) {
  anchoredPosition_ = p;
  anchoredSet_ = true;
  if (synced_) SetAnchoredPosition(p);
}

Vec2 RectTransform::Size() {
  Sync();
  return size_;
}

void RectTransform::SetSize(Vec2 size) {
  Vec2 current = Size();
  // Only the difference is added, which works for stretched anchors too: at size 780 with a delta
  // of -20, asking for 700 makes the delta -100.
  sizeDelta = sizeDelta + (size - current);
  Sync();
}

Rect RectTransform::LocalRect() {
  Vec2 s = Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

namespace {
// All four corners count, since under rotation a different one can be the extreme on each side.
Rect Bounds(const Vec3 (&c)[4]) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

Rect RectTransform::WorldRect(bool sync) {
  if (sync) Sync();
  Rect r{-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
  Mat4 m = Transform().LocalToWorld();
  Vec3 c[4] = {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.XMax(), r.y, 0}),
               m.MultiplyPoint({r.x, r.YMax(), 0}), m.MultiplyPoint({r.XMax(), r.YMax(), 0})};
  return Bounds(c);
}

Rect RectTransform::RectIn(const Node& space, bool sync) {
  if (sync) Sync();
  Rect r{-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
  const Node& n = Transform();
  Mat4 m = space.WorldToLocal() * n.LocalToWorld();
  Vec3 c[4] = {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.XMax(), r.y, 0}),
               m.MultiplyPoint({r.x, r.YMax(), 0}), m.MultiplyPoint({r.XMax(), r.YMax(), 0})};
  return Bounds(c);
}

}  // namespace engine
