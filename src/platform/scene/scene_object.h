/*
 * Holds an object's own state and owns its components, which Attach also registers with the Scene
 * so that their hooks run. Lookups use dynamic_cast, so asking for a base class finds derived
 * components too. Searches downward go depth first from the object itself, and searches upward
 * climb to the root. Scene is a friend because it sets destroyed_ and moves destroyed components
 * out of the list.
 */
#pragma once
// A named object in the scene: active flag, layer, tag, a node in the tree and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/node.h"

namespace engine {

class Scene;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name, ObjectHandle handle);
  ~SceneObject();
  // The node is built with this object's address and the scene keeps pointers to that node, so the
  // object must stay where it is.
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    // Setting the same layer again leaves the epoch alone and causes no needless search for
    // changes.
    if (layer == layer_) return;
    layer_ = layer;
    ++layerEpoch_;
  }
  // Bumped on every change of any object's layer; lets physics skip looking for layer changes.
  static uint64_t LayerEpoch() { return layerEpoch_; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Node& Transform() { return node_; }
  const Node& Transform() const { return node_; }
  Scene& GetScene() const { return *scene_; }
  ObjectHandle Handle() const { return handle_; }
  bool IsDestroyed() const { return destroyed_; }
  bool keepOnSceneChange = false;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // With no batch open and the object active, Awake and OnEnable have run when this returns, so
    // values set through the result come too late for them.
    Attach(std::move(c));
    return raw;
  }
  // Adds an already built component (the template instantiator and registry use this).
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    // The earliest attached match wins. Components of a destroyed object stay in this list, hence
    // the check.
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    // Checked again at each level, so an inactive child hides its whole subtree.
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Node* child : node_.Children())
      if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !ActiveInHierarchy()) return;
    // Adds to whatever out already holds, which lets the recursion share one vector.
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Node* child : node_.Children())
      child->Object().GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    // Starts with this object and takes no account of active flags.
    for (Node* n = &node_; n; n = n->Parent())
      if (T* t = n->Object().GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  Scene* scene_;
  std::string name_;
  ObjectHandle handle_;
  int layer_ = 0;
  // Shared by the objects of all scenes.
  static inline uint64_t layerEpoch_ = 1;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyed_ = false;
  Node node_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined after SceneObject because the body needs the complete class.
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
