/*
 * Keeps the node tree and derives world position, rotation and scale by recursing up the parents.
 * World setters convert into the parent's space and store only local values. Changes to a
 * transform, parent or sibling order call Touch, which advances an epoch shared by all nodes and
 * so makes every cached LocalToWorld matrix stale. Nodes without a parent are listed by the scene
 * instead of in a children_ vector.
 */
#include "platform/scene/node.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace engine {

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index];
}

Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view step = path.substr(start, end - start);
    start = end + 1;
    // Empty steps are skipped, so "a//b" equals "a/b" and an empty path returns this node.
    if (step.empty()) {
      if (end == path.size()) break;
      continue;
    }
    const Node* next = nullptr;
    for (Node* c : cur->children_) {
      if (c->owner_->Name() == step && !c->owner_->IsDestroyed()) {
        next = c;
        break;
      }
    }
    cur = next;
    if (end == path.size()) break;
  }
  return const_cast<Node*>(cur);
}

int Node::GetSiblingIndex() const {
  const std::vector<Node*>& list = parent_ ? parent_->children_ : owner_->GetScene().RootNodes();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Node::SetSiblingIndex(int index) {
  std::vector<Node*>& list = parent_ ? parent_->children_ : owner_->GetScene().RootNodesMutable();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The index counts positions after the removal: in A, B, C, moving A to 1 leaves B, C and then
  // gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  Touch();
}

void Node::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Node& Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

void Node::Detach() {
  std::vector<Node*>& list = parent_ ? parent_->children_ : owner_->GetScene().RootNodesMutable();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  parent_ = nullptr;
  Touch();
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // a node cannot go under its own subtree
  // World values depend on parent_, so they and the active state must be read before Detach clears
  // it.
  Vec3 p = Position();
  Quat r = Rotation();
  Vec3 s = LossyScale();
  bool wasActive = owner_->ActiveInHierarchy();
  Detach();
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else
    owner_->GetScene().RootNodesMutable().push_back(this);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
    // World scale 2 under a parent scaled 4 stores 0.5; a parent axis near zero keeps the world
    // value rather than dividing by it.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
    localScale_ = {div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)};
  }
  Touch();
  owner_->GetScene().OnHierarchyActiveMaybeChanged(*owner_, wasActive);
}

void Node::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}
void Node::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  Touch();
}
void Node::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

Vec3 Node::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Node::SetPosition(Vec3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Quat Node::Rotation() const {
  return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Node::SetRotation(Quat q) {
  // World rotation is parent * local, so local is the parent's inverse times q, in that order.
  localRotation_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q.Normalized();
  Touch();
}

void Node::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Node::LossyScale() const {
  return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Node::SetForward(Vec3 direction) {
  // A near-zero vector has no direction, so the rotation is left as it was.
  if (direction.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(direction));
}

void Node::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 d = worldTarget - Position();
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, up));
}

void Node::Rotate(Vec3 localEulerDegrees) {
  // Multiplying on the right turns the node about its own axes.
  SetLocalRotation(localRotation_ * Quat::Euler(localEulerDegrees));
}

Mat4 Node::LocalToWorld() const {
  // epoch_ starts at 1 and worldEpoch_ at 0, so the first call always computes. The recursion
  // refreshes a stale parent first, and siblings then reuse its matrix.
  if (worldEpoch_ != epoch_) {
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldEpoch_ = epoch_;
  }
  return world_;
}

Vec3 Node::TransformPoint(Vec3 local) const {
  return Position() + Rotation() * Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale. An axis scaled to
// about zero has no inverse and gives 0.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
  Vec3 d = Rotation().Inverse() * (world - Position());
  Vec3 s = LossyScale();
  auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : 0.0f; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

}  // namespace engine
