/*
 * Links a component to its scene: enable changes and coroutine calls are forwarded through owner_
 * to the Scene, with id_ as the key under which its routines are hosted.
 */
#include "platform/scene/component.h"

#include <typeinfo>

#include "platform/scene/scene.h"
#include "platform/scene/type_name.h"
#include "platform/templates/component_registry.h"

namespace engine {

Node& Component::Transform() const {
  return owner_->Transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Until awoken_ is set, only the flag changes and the scene is not told.
  if (owner_ && !destroyed_ && awoken_) {
    owner_->GetScene().RefreshComponent(this, owner_->ActiveInHierarchy());
  }
}

bool Component::IsActiveAndEnabled() const {
  return live_ && !destroyed_;
}

std::string Component::TypeName() const {
  // typeid on *this gives the dynamic type, so a derived class is looked up as itself; an
  // unregistered type falls back to its demangled name.
  if (const auto* info = ComponentRegistry::Instance().FindByType(typeid(*this))) return info->name;
  return DemangledName(typeid(*this));
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
  if (destroyed_ || !owner_) return {};
  return owner_->GetScene().Routines().Start(id_, std::move(routine), std::move(name));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (owner_) owner_->GetScene().Routines().Stop(handle);
}

void Component::StopCoroutine(const std::string& name) {
  if (owner_) owner_->GetScene().Routines().StopByName(id_, name);
}

void Component::StopAllCoroutines() {
  if (owner_) owner_->GetScene().Routines().StopAllOf(id_);
}

}  // namespace engine
