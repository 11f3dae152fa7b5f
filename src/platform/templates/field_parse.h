/*
 * Picks a JSON reader by the C++ type of the field, at compile time, through specialisations of
 * FieldParser. Each checks the JSON kind before converting, so a wrong kind comes back as an error
 * text and out keeps its old value. Readers for compound types build on the simpler ones: a list
 * calls its item type's reader, and a rotation calls the one for Vec3.
 */
#pragma once
// Reading template field values from JSON into engine and standard types. Each parser returns an
// error text (empty on success) so a template loader can name the file and the JSON path.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/vec.h"

namespace engine {

using Json = nlohmann::json;

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with components in 0..1.
std::string ParseColor(const Json& j, Color& out);
bool ParseHexColor(std::string_view hex, Color& out);

// Declared without a body, so a field whose type has no specialisation below fails to compile
// instead of failing when a template loads.
template <class T>
struct FieldParser;

template <>
struct FieldParser<bool> {
  static std::string Parse(const Json& j, bool& out) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return {};
  }
};

// bool counts as integral in C++, so it is excluded here to keep true and false apart from whole
// numbers.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldParser<T> {
  static std::string Parse(const Json& j, T& out) {
    // The JSON library keeps 3 as an integer and 3.0 as a float, so 3.0 is refused here.
    if (!j.is_number_integer()) return "expected a whole number";
    out = j.get<T>();
    return {};
  }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldParser<T> {
  static std::string Parse(const Json& j, T& out) {
    // Integers pass as well: a template may write 2 for 2.0.
    if (!j.is_number()) return "expected a number";
    out = j.get<T>();
    return {};
  }
};

template <>
struct FieldParser<std::string> {
  static std::string Parse(const Json& j, std::string& out) {
    if (!j.is_string()) return "expected a text";
    out = j.get<std::string>();
    return {};
  }
};

template <>
struct FieldParser<Vec2> {
  static std::string Parse(const Json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      return "expected [x, y]";
    out = {j[0].get<float>(), j[1].get<float>()};
    return {};
  }
};

template <>
struct FieldParser<Vec3> {
  static std::string Parse(const Json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number())
      return "expected [x, y, z]";
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return {};
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldParser<Quat> {
  static std::string Parse(const Json& j, Quat& out) {
    // Vec3's reader checks the shape, but its message is replaced by one that mentions degrees.
    Vec3 e;
    if (auto err = FieldParser<Vec3>::Parse(j, e); !err.empty())
      return "expected [x, y, z] degrees";
    out = Quat::Euler(e);
    return {};
  }
};

template <>
struct FieldParser<Color> {
  static std::string Parse(const Json& j, Color& out) { return ParseColor(j, out); }
};

template <class T>
struct FieldParser<std::vector<T>> {
  static std::string Parse(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return "expected a list";
    // Items are gathered aside and moved out at the end, so a bad item leaves out untouched.
    // Positions count from zero: a text as the second entry of a number list gives "item 1:
    // expected a number".
    std::vector<T> items;
    for (size_t i = 0; i < j.size(); ++i) {
      T item{};
      if (auto err = FieldParser<T>::Parse(j[i], item); !err.empty())
        return "item " + std::to_string(i) + ": " + err;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return {};
  }
};

}  // namespace engine
