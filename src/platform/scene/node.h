#pragma once
// A scene object's place in the tree: parent, ordered children and local transform.
// World values are derived from the chain of parents on demand.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"

namespace engine {

class SceneObject;

class Node {
 public:
  explicit Node(SceneObject* owner) : owner_(owner) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  SceneObject& Object() const { return *owner_; }

  // Hierarchy
  Node* Parent() const { return parent_; }
  // Keeps the world position, rotation and scale by default, as game code expects of a re-parent.
  void SetParent(Node* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* GetChild(int index) const;
  const std::vector<Node*>& Children() const { return children_; }
  // Child by a slash-separated path of names ("Root/btnUpgrade"); inactive children count.
  Node* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Node* ancestor) const;
  Node& Root();

  // Local transform
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  // World transform
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vec3 LossyScale() const;
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  // Turns the node so its +z points along the direction.
  void SetForward(Vec3 direction);
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(Vec3 localEulerDegrees);

  // Kept from the last call until any node's transform or parent changes (the epoch moves):
  // drawing asks it of every renderer each frame, and most share their parents.
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

  // Bumped on every change of any node's transform or parent; lets physics and rendering skip
  // re-syncing when nothing moved.
  static uint64_t Epoch() { return epoch_; }

 private:
  friend class Scene;
  void Detach();
  static void Touch() { ++epoch_; }

  SceneObject* owner_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
  mutable Mat4 world_;
  mutable uint64_t worldEpoch_ = 0;
  static inline uint64_t epoch_ = 1;
};

}  // namespace engine
