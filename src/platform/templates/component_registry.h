#pragma once
// Component types that templates may name, with the fields a template may set on each.
// Modules register their types explicitly at start-up (static registration would be dropped
// by the linker from static libraries).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/templates/field_parse.h"

namespace engine {

struct ComponentTypeInfo {
  // Applies a JSON value to the field; with a null target it only checks the value.
  using Apply = std::function<std::string(Component* target, const Json& value)>;
  std::string name;
  std::type_index type = typeid(void);
  std::function<Component*(SceneObject&)> add;
  std::map<std::string, Apply> fields;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentTypeInfo& info) : info_(info) {}
  template <class M>
  ComponentTypeBuilder& Field(const std::string& name, M T::*member) {
    info_.fields[name] = [member](Component* target, const Json& v) -> std::string {
      M value{};
      if (auto err = FieldParser<M>::Parse(v, value); !err.empty()) return err;
      if (target) static_cast<T*>(target)->*member = std::move(value);
      return {};
    };
    return *this;
  }
  // Runs on each component a template adds, before the template's fields are applied.
  ComponentTypeBuilder& OnAdd(std::function<void(T*)> fn) {
    info_.add = [add = info_.add, fn](SceneObject& o) -> Component* {
      Component* c = add(o);
      if (c) fn(static_cast<T*>(c));
      return c;
    };
    return *this;
  }
  // A field with its own reading: fn(T* target or null to only check, value) -> error text.
  ComponentTypeBuilder& Custom(const std::string& name,
                               std::function<std::string(T*, const Json&)> fn) {
    info_.fields[name] = [fn](Component* target, const Json& v) {
      return fn(static_cast<T*>(target), v);
    };
    return *this;
  }

 private:
  ComponentTypeInfo& info_;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  ComponentTypeBuilder<T> Register(const std::string& name) {
    auto info = std::make_unique<ComponentTypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->add = [](SceneObject& o) -> Component* { return o.AddComponent<T>(); };
    ComponentTypeInfo& ref = *info;
    byType_[ref.type] = &ref;
    byName_[name] = std::move(info);
    return ComponentTypeBuilder<T>(ref);
  }
  const ComponentTypeInfo* Find(const std::string& name) const;
  const ComponentTypeInfo* FindByType(std::type_index type) const;
  bool Has(const std::string& name) const { return Find(name) != nullptr; }

 private:
  std::map<std::string, std::unique_ptr<ComponentTypeInfo>> byName_;
  std::unordered_map<std::type_index, ComponentTypeInfo*> byType_;
};

}  // namespace engine
