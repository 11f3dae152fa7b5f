// Template names and fields of the physics components.
#include <string>

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/templates/component_registry.h"

namespace engine {
namespace {

// Pairs an axis lock's name in templates with the flag bits it sets.
struct ConstraintName {
  const char* name;
  uint32_t flags;
};

// ParseConstraints matches these names exactly, including case. A name may stand for several locks
// at once, as the last entries do.
constexpr ConstraintName kConstraintNames[] = {
    {"None", kConstraintsNone},
    {"FreezePositionX", kFreezePositionX},
    {"FreezePositionY", kFreezePositionY},
    {"FreezePositionZ", kFreezePositionZ},
    {"FreezeRotationX", kFreezeRotationX},
    {"FreezeRotationY", kFreezeRotationY},
    {"FreezeRotationZ", kFreezeRotationZ},
    {"FreezePosition", kFreezePosition},
    {"FreezeRotation", kFreezeRotation},
    {"FreezeAll", kFreezeAll},
};

// Either the flag value or a list of names: ["FreezePositionY", "FreezeRotationX"].
std::string ParseConstraints(const Json& value, uint32_t& out) {
  // The number is read as 64 bits so that a negative or too large value is seen here, before the
  // cast to uint32_t could cut it down to a valid one.
  if (value.is_number_integer()) {
    auto flags = value.get<int64_t>();
    // Masking with the complement of kFreezeAll leaves just the bits that belong to no lock, so a
    // single stray bit refuses the whole value.
    if (flags < 0 || (flags & ~int64_t{kFreezeAll}) != 0) {
      return "constraint flags " + std::to_string(flags) + " name no known axis lock";
    }
    out = static_cast<uint32_t>(flags);
    return {};
  }
  if (!value.is_array()) return "expected a list of axis locks or their flag value";
  // Flags are gathered in a local, so a bad item further down the list leaves out unchanged.
  uint32_t flags = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_string()) return "item " + std::to_string(i) + ": expected a text";
    std::string name = value[i].get<std::string>();
    bool known = false;
    for (const ConstraintName& c : kConstraintNames) {
      if (name == c.name) {
        // The flags are combined with OR, so repeating a lock, or naming one that a combined entry
        // already covers, changes nothing.
        flags |= c.flags;
        known = true;
      }
    }
    if (!known) return "item " + std::to_string(i) + ": unknown axis lock \"" + name + "\"";
  }
  out = flags;
  return {};
}

// Registers a collider type with the fields it inherits from Collider and returns the builder, so
// that the caller can chain the type's own fields. The casts are needed because
// &Collider::isTrigger is a pointer to a member of Collider, while the builder works with members
// of T.
template <class T>
ComponentTypeBuilder<T> ColliderType(const std::string& name) {
  ComponentTypeBuilder<T> builder = ComponentRegistry::Instance().Register<T>(name);
  builder.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
      .Field("center", static_cast<Vec3 T::*>(&Collider::center));
  return builder;
}

}  // namespace

void RegisterPhysicsComponents() {
  ComponentRegistry::Instance()
      .Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Custom("constraints", [](Rigidbody* rb, const Json& value) {
        uint32_t flags = 0;
        std::string error = ParseConstraints(value, flags);
        // A null rb means there is no component to fill: the value is still parsed and its error
        // returned. On an error the component keeps its earlier constraints.
        if (error.empty() && rb) rb->constraints = flags;
        return error;
      });
  ColliderType<BoxCollider>("BoxCollider").Field("size", &BoxCollider::size);
  ColliderType<SphereCollider>("SphereCollider").Field("radius", &SphereCollider::radius);
  ColliderType<CapsuleCollider>("CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  ColliderType<MeshCollider>("MeshCollider")
      .Field("convex", &MeshCollider::convex)
      .Field("vertices", &MeshCollider::vertices)
      .Field("triangles", &MeshCollider::triangles);
}

}  // namespace engine
