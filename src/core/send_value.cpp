/*
 * Turns bus values into text and raises the bus's type errors. Describe and TypeName visit the
 * stored value with Describer, which gives type and content, and Namer, which gives the type
 * alone. Mismatch puts Describe's text into the exception it throws, and ArgAt throws the same
 * exception type for a missing position.
 */
#include "core/send_value.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Nine significant digits tell any two floats apart: 0.1f prints as 0.100000001. Doubles may lose
// digits here, so the text is for reading, not for restoring a value.
std::string FormatFloat(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// A type added to the stored variant needs its own overload here and in Namer; otherwise the visit
// fails to compile or picks an overload by conversion.
struct Describer {
  std::string operator()(int32_t v) const { return "int " + std::to_string(v); }
  std::string operator()(double v) const { return "double " + FormatFloat(v); }
  std::string operator()(float v) const { return "float " + FormatFloat(v); }
  std::string operator()(bool v) const { return v ? "bool true" : "bool false"; }
  std::string operator()(const std::string& v) const { return "string \"" + v + "\""; }
  std::string operator()(engine::Vec2 v) const {
    return "Vec2 (" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ")";
  }
  std::string operator()(engine::Vec3 v) const {
    return "Vec3 (" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + ")";
  }
  std::string operator()(const EnumValue& v) const {
    return "enumeration " + v.enumName + "." + v.memberName;
  }
  std::string operator()(const HandleValue& v) const { return "handle " + v.typeName; }
};

struct Namer {
  std::string operator()(int32_t) const { return "int"; }
  std::string operator()(double) const { return "double"; }
  std::string operator()(float) const { return "float"; }
  std::string operator()(bool) const { return "bool"; }
  std::string operator()(const std::string&) const { return "string"; }
  std::string operator()(engine::Vec2) const { return "Vec2"; }
  std::string operator()(engine::Vec3) const { return "Vec3"; }
  std::string operator()(const EnumValue& v) const { return "enumeration " + v.enumName; }
  std::string operator()(const HandleValue& v) const { return "handle " + v.typeName; }
};

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates the text with malloc, so it must be released with std::free. When it
  // fails, the raw type name is returned.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string SendValue::TypeName() const {
  return std::visit(Namer{}, storage_);
}

std::string SendValue::Describe() const {
  return std::visit(Describer{}, storage_);
}

// Does not return. Expecting "float" from a value holding the integer 3 gives "bus value: expected
// float, got int 3".
void SendValue::Mismatch(std::string_view expected) const {
  throw SendValueTypeError("bus value: expected " + std::string(expected) + ", got " + Describe());
}

// Positions count from 0, so asking for position 1 of a single value throws. The returned
// reference is valid only as long as args is.
const SendValue& ArgAt(const SendArgs& args, size_t i) {
  if (i >= args.size()) {
    throw SendValueTypeError("bus value: expected a value at position " + std::to_string(i) +
                             ", got only " + std::to_string(args.size()));
  }
  return args[i];
}
