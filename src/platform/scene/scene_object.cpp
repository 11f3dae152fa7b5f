/*
 * Works out whether an object is active by climbing its parents, and passes flag changes and new
 * components on to the scene, which runs the hooks.
 */
#include "platform/scene/scene_object.h"

#include "platform/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, ObjectHandle handle)
    : scene_(&scene), name_(std::move(name)), handle_(handle), node_(this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
  if (destroyed_) return false;
  for (const Node* n = &node_; n; n = n->Parent())
    if (!n->Object().activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  // Taken before the flag flips, so the scene can tell whether the effective state changed.
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  scene_->OnHierarchyActiveMaybeChanged(*this, was);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Must come before Register, which may run Awake at once.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  scene_->Register(raw);
  return raw;
}

}  // namespace engine
