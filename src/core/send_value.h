#pragma once
// One value of a bus message. Listeners read values by position and say which type they expect;
// a value of another type throws SendValueTypeError, which ends the delivery of that message.
#include <any>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/math/vec.h"

namespace engine {
class SceneObject;
}

// An enumeration travels on the bus with its enumeration name and member name, so that a wrong
// enumeration is reported by name. An enumeration becomes sendable by declaring, next to it:
//   std::string_view EnumTypeName(MyEnum);    // "MyEnum"
//   std::string_view EnumMemberName(MyEnum);  // "Member"
template <class E>
concept SendEnum = std::is_enum_v<E> && requires(E e) {
  { EnumTypeName(e) } -> std::convertible_to<std::string_view>;
  { EnumMemberName(e) } -> std::convertible_to<std::string_view>;
};

struct EnumValue {
  std::type_index type = typeid(void);
  std::string enumName;
  std::string memberName;
  int64_t value = 0;
};

// Scene objects, components and other engine handles; the listener names the handle type it
// expects, and any copyable type fits without changing this header.
struct HandleValue {
  std::any handle;
  std::string typeName;
};

// A readable C++ type name ("engine::Camera") for mismatch messages.
std::string ReadableTypeName(const std::type_info& type);

class SendValueTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SendValue {
 public:
  using Storage = std::variant<int32_t, double, float, bool, std::string, engine::Vec2,
                               engine::Vec3, EnumValue, HandleValue>;

  SendValue(int32_t v) : storage_(v) {}
  SendValue(double v) : storage_(v) {}
  SendValue(float v) : storage_(v) {}
  SendValue(bool v) : storage_(v) {}
  SendValue(const char* v) : storage_(std::string(v)) {}
  SendValue(std::string v) : storage_(std::move(v)) {}
  SendValue(std::string_view v) : storage_(std::string(v)) {}
  SendValue(engine::Vec2 v) : storage_(v) {}
  SendValue(engine::Vec3 v) : storage_(v) {}
  // Without this a pointer would quietly turn into a bool; pointers go through Handle().
  template <class T>
  SendValue(T*) = delete;
  template <SendEnum E>
  SendValue(E e)
      : storage_(EnumValue{typeid(E), std::string(EnumTypeName(e)), std::string(EnumMemberName(e)),
                           static_cast<int64_t>(e)}) {}

  // typeName is what a mismatch message shows; the handle's own type decides the match.
  template <class T>
  static SendValue Handle(T handle, std::string typeName) {
    SendValue v(0);
    v.storage_ = HandleValue{std::any(std::move(handle)), std::move(typeName)};
    return v;
  }

  // The common handles: scene objects and components travel as pointers (pooled objects are
  // never destroyed, so a pointer stays valid for the run).
  static SendValue Object(engine::SceneObject* object) { return Handle(object, "SceneObject"); }
  template <class C>
  static SendValue Component(C* component) {
    return Handle(component, ReadableTypeName(typeid(C)));
  }

  int32_t AsInt() const { return Get<int32_t>("int"); }
  double AsDouble() const { return Get<double>("double"); }
  float AsFloat() const { return Get<float>("float"); }
  bool AsBool() const { return Get<bool>("bool"); }
  const std::string& AsString() const { return Get<std::string>("string"); }
  engine::Vec2 AsVec2() const { return Get<engine::Vec2>("Vec2"); }
  engine::Vec3 AsVec3() const { return Get<engine::Vec3>("Vec3"); }
  const EnumValue& AsEnumValue() const { return Get<EnumValue>("enumeration"); }

  template <SendEnum E>
  E AsEnum() const {
    // The expected type is only spelled out when it is missing: reads happen on every message.
    const EnumValue* e = std::get_if<EnumValue>(&storage_);
    if (!e || e->type != std::type_index(typeid(E)))
      Mismatch("enumeration " + std::string(EnumTypeName(E{})));
    return static_cast<E>(e->value);
  }

  template <class T>
  const T& AsHandle() const {
    const HandleValue* h = std::get_if<HandleValue>(&storage_);
    const T* p = h ? std::any_cast<T>(&h->handle) : nullptr;
    if (!p) Mismatch("handle " + ReadableTypeName(typeid(T)));
    return *p;
  }

  engine::SceneObject* AsObject() const { return AsHandle<engine::SceneObject*>(); }
  template <class C>
  C* AsComponent() const {
    return AsHandle<C*>();
  }

  bool IsInt() const { return std::holds_alternative<int32_t>(storage_); }
  bool IsDouble() const { return std::holds_alternative<double>(storage_); }
  bool IsFloat() const { return std::holds_alternative<float>(storage_); }
  bool IsBool() const { return std::holds_alternative<bool>(storage_); }
  bool IsString() const { return std::holds_alternative<std::string>(storage_); }
  bool IsVec2() const { return std::holds_alternative<engine::Vec2>(storage_); }
  bool IsVec3() const { return std::holds_alternative<engine::Vec3>(storage_); }
  bool IsEnum() const { return std::holds_alternative<EnumValue>(storage_); }
  bool IsHandle() const { return std::holds_alternative<HandleValue>(storage_); }

  // "int", "enumeration CurrencyType", "handle GameObject", ...
  std::string TypeName() const;
  // The type and the value, for logs and test output: "int 3", "enumeration CurrencyType.Coin".
  std::string Describe() const;

  const Storage& Raw() const { return storage_; }

 private:
  template <class T>
  const T& Get(std::string_view expected) const {
    const T* p = std::get_if<T>(&storage_);
    if (!p) Mismatch(expected);
    return *p;
  }
  [[noreturn]] void Mismatch(std::string_view expected) const;

  Storage storage_;
};

// The ordered values of one message; messages without values pass an empty array.
using SendArgs = std::vector<SendValue>;

// Reads position i of a message, with a clear error when the sender passed fewer values.
const SendValue& ArgAt(const SendArgs& args, size_t i);
