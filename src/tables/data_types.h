#pragma once
// The upgrade kinds the reference tables name. Their member names are part of saved keys
// ("Boat_101_Capacity_Lv") and analytics events ("BoatUpgrade:Capacity_2"), so they must never
// be renamed, and the tables spell them exactly as written here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class BoatDataType : int32_t {
  FishSpeed = 0,
  Capacity = 1,
  FishingRods = 2,
  GroupFishing = 3,
  BoatSpeed = 4,
  FishingRadius = 5,
  Health = 6,
};

enum class ExtraDataType : int32_t {
  Turboengine = 0,
  Storage = 1,
  HullHP = 2,
  StrongThread = 3,
  Fridge = 4,
};

enum class BotDataType : int32_t {
  Catchers = 0,
  FishingSpeed = 1,
  Delivers = 2,
  DeliversCargo = 3,
};

enum class FishFarmDataType : int32_t {
  Income = 0,
  Capacity = 1,
};

// Names of an enumeration whose members run 0, 1, 2, ... in declaration order.
template <class E>
struct EnumInfo;

template <>
struct EnumInfo<BoatDataType> {
  static constexpr std::string_view name = "BoatDataType";
  static constexpr std::array<std::string_view, 7> members = {
      "FishSpeed", "Capacity",      "FishingRods", "GroupFishing",
      "BoatSpeed", "FishingRadius", "Health"};
};

template <>
struct EnumInfo<ExtraDataType> {
  static constexpr std::string_view name = "ExtraDataType";
  static constexpr std::array<std::string_view, 5> members = {"Turboengine", "Storage", "HullHP",
                                                              "StrongThread", "Fridge"};
};

template <>
struct EnumInfo<BotDataType> {
  static constexpr std::string_view name = "BotDataType";
  static constexpr std::array<std::string_view, 4> members = {"Catchers", "FishingSpeed",
                                                              "Delivers", "DeliversCargo"};
};

template <>
struct EnumInfo<FishFarmDataType> {
  static constexpr std::string_view name = "FishFarmDataType";
  static constexpr std::array<std::string_view, 2> members = {"Income", "Capacity"};
};

namespace enum_detail {
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// A decimal 32-bit integer with an optional sign, nothing else.
std::optional<int32_t> ParseDecimal(std::string_view text);
}  // namespace enum_detail

template <class E>
constexpr int EnumCount() {
  return static_cast<int>(EnumInfo<E>::members.size());
}

template <class E>
constexpr std::string_view EnumTypeName() {
  return EnumInfo<E>::name;
}

// Every member, in value order.
template <class E>
constexpr std::array<E, EnumInfo<E>::members.size()> EnumMembers() {
  std::array<E, EnumInfo<E>::members.size()> all{};
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<E>(i);
  return all;
}

template <class E>
constexpr bool EnumIsDefined(E value) {
  auto v = static_cast<int32_t>(value);
  return v >= 0 && v < EnumCount<E>();
}

// The member's name; a value that names no member is written as its number.
template <class E>
std::string EnumToName(E value) {
  if (!EnumIsDefined(value)) return std::to_string(static_cast<int32_t>(value));
  return std::string(EnumInfo<E>::members[static_cast<size_t>(value)]);
}

template <class E>
std::optional<E> EnumFromValue(int32_t value) {
  if (value < 0 || value >= EnumCount<E>()) return std::nullopt;
  return static_cast<E>(value);
}

// A member by name (letter case ignored unless asked), or by its value written in decimal.
template <class E>
std::optional<E> EnumFromName(std::string_view text, bool ignoreCase = true) {
  const auto& names = EnumInfo<E>::members;
  for (size_t i = 0; i < names.size(); ++i) {
    bool same = ignoreCase ? enum_detail::EqualsIgnoreCase(names[i], text) : names[i] == text;
    if (same) return static_cast<E>(i);
  }
  if (auto number = enum_detail::ParseDecimal(text)) return EnumFromValue<E>(*number);
  return std::nullopt;
}
