/*
 * Builds SendValue objects from plain values, enums and handles, and checks that they read back as
 * the type they were built from and no other. A table of ten values is crossed with the ten
 * readers from Readers(), so a wrong read has to throw SendValueTypeError with text naming both
 * the wanted type and the held value. Smaller tests cover exact round trips, null handles, missing
 * positions in SendArgs and the type a literal picks. The static_asserts work at compile time, so
 * a forbidden conversion stops the build.
 */
#include "core/send_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "model/currency_mgr.h"

// Outside the anonymous namespace so its readable name is just "BusTestCamera".
struct BusTestCamera {
  int id = 0;
};

namespace {

enum class TestStep { DragCtrl = 0, Upgrade = 1 };
// Sits in the enum's own namespace, so argument-dependent lookup can find it from a template in a
// header included earlier. The expected text "enumeration TestStep.Upgrade" is made of what this
// and EnumMemberName return.
std::string_view EnumTypeName(TestStep) {
  return "TestStep";
}
std::string_view EnumMemberName(TestStep s) {
  return s == TestStep::DragCtrl ? "DragCtrl" : "Upgrade";
}

// Pointers must not quietly become bools, and wide integers must be narrowed by the sender.
static_assert(!std::is_constructible_v<SendValue, int*>);
static_assert(!std::is_constructible_v<SendValue, BusTestCamera*>);
static_assert(!std::is_constructible_v<SendValue, long long>);
static_assert(!std::is_constructible_v<SendValue, TestStep*>);

using Reader = std::function<void(const SendValue&)>;

struct ReaderCase {
  // Doubles as the expected-type text in the error message, so it must match that wording exactly,
  // "enumeration " and "handle " prefixes included.
  const char* name;
  Reader read;
};

const std::vector<ReaderCase>& Readers() {
  static const std::vector<ReaderCase> readers = {
      {"int", [](const SendValue& v) { (void)v.AsInt(); }},
      {"double", [](const SendValue& v) { (void)v.AsDouble(); }},
      {"float", [](const SendValue& v) { (void)v.AsFloat(); }},
      {"bool", [](const SendValue& v) { (void)v.AsBool(); }},
      {"string", [](const SendValue& v) { (void)v.AsString(); }},
      {"Vec2", [](const SendValue& v) { (void)v.AsVec2(); }},
      {"Vec3", [](const SendValue& v) { (void)v.AsVec3(); }},
      {"enumeration CurrencyType", [](const SendValue& v) { (void)v.AsEnum<CurrencyType>(); }},
      {"enumeration TestStep", [](const SendValue& v) { (void)v.AsEnum<TestStep>(); }},
      {"handle BusTestCamera", [](const SendValue& v) { (void)v.AsHandle<BusTestCamera>(); }},
  };
  return readers;
}

TEST(SendValueTest, EachValueReadsOnlyAsItsOwnType) {
  struct Case {
    SendValue value;
    const char* type;  // the reader that must accept it
    const char* described;
  };
  const std::vector<Case> cases = {
      {SendValue(3), "int", "int 3"},
      {SendValue(-2.5), "double", "double -2.5"},
      {SendValue(0.25f), "float", "float 0.25"},
      {SendValue(true), "bool", "bool true"},
      {SendValue("Fence_1"), "string", "string \"Fence_1\""},
      {SendValue(engine::Vec2{0.5f, -1}), "Vec2", "Vec2 (0.5, -1)"},
      {SendValue(engine::Vec3{1, 2, 3}), "Vec3", "Vec3 (1, 2, 3)"},
      {SendValue(CurrencyType::FishCoin), "enumeration CurrencyType",
       "enumeration CurrencyType.FishCoin"},
      {SendValue(TestStep::Upgrade), "enumeration TestStep", "enumeration TestStep.Upgrade"},
      {SendValue::Handle(BusTestCamera{7}, "BusTestCamera"), "handle BusTestCamera",
       "handle BusTestCamera"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.Describe(), c.described);
    for (const auto& r : Readers()) {
      // Wrapped in std::string so that the characters are compared and not the two pointers.
      if (std::string(r.name) == c.type) {
        EXPECT_NO_THROW(r.read(c.value)) << c.described << " as " << r.name;
        continue;
      }
      // A try block instead of EXPECT_THROW, because the message matters too: SendValue(3) read as
      // bool must say "bus value: expected bool, got int 3".
      try {
        r.read(c.value);
        ADD_FAILURE() << c.described << " was read as " << r.name;
      } catch (const SendValueTypeError& e) {
        const std::string expected =
            std::string("bus value: expected ") + r.name + ", got " + c.described;
        EXPECT_EQ(e.what(), expected);
      }
    }
  }
}

TEST(SendValueTest, ValuesReadBackExactly) {
  EXPECT_EQ(SendValue(-7).AsInt(), -7);
  // Above 2^53 a double can't hold odd integers, so both literals become 12345678901234568. The
  // test is that storing adds no further loss, as a trip through float would.
  EXPECT_EQ(SendValue(12345678901234567.0).AsDouble(), 12345678901234567.0);
  EXPECT_EQ(SendValue(0.1f).AsFloat(), 0.1f);
  EXPECT_FALSE(SendValue(false).AsBool());
  EXPECT_EQ(SendValue(std::string("a b")).AsString(), "a b");
  EXPECT_EQ(SendValue(std::string_view("view")).AsString(), "view");
  EXPECT_EQ(SendValue(engine::Vec2{0.3f, 0.4f}).AsVec2(), (engine::Vec2{0.3f, 0.4f}));
  EXPECT_EQ(SendValue(engine::Vec3{-1, 0, 9}).AsVec3(), (engine::Vec3{-1, 0, 9}));
  EXPECT_EQ(SendValue(CurrencyType::Diamond).AsEnum<CurrencyType>(), CurrencyType::Diamond);
  const SendValue e(TestStep::DragCtrl);
  EXPECT_EQ(e.AsEnumValue().enumName, "TestStep");
  EXPECT_EQ(e.AsEnumValue().memberName, "DragCtrl");
  EXPECT_EQ(e.AsEnumValue().value, 0);
  EXPECT_EQ(SendValue::Handle(BusTestCamera{7}, "BusTestCamera").AsHandle<BusTestCamera>().id, 7);
}

TEST(SendValueTest, HandlesMatchByTheirCppType) {
  BusTestCamera cam{3};
  const SendValue v = SendValue::Component(&cam);
  EXPECT_EQ(v.AsComponent<BusTestCamera>(), &cam);
  EXPECT_TRUE(v.IsHandle());
  // Component() was given no name, so this text has to come from the C++ type itself.
  EXPECT_EQ(v.TypeName(), "handle BusTestCamera");
  // Same handle slot, different pointee type: a mismatch.
  EXPECT_THROW(v.AsHandle<BusTestCamera>(), SendValueTypeError);
  EXPECT_THROW(v.AsObject(), SendValueTypeError);
  // A null pointer still carries its type: AsObject returns the null without throwing, while a
  // component read is a mismatch.
  const SendValue nullObject = SendValue::Object(nullptr);
  EXPECT_EQ(nullObject.AsObject(), nullptr);
  EXPECT_THROW(nullObject.AsComponent<BusTestCamera>(), SendValueTypeError);
}

TEST(SendValueTest, MissingPositionIsReported) {
  const SendArgs args = {SendValue(1)};
  EXPECT_EQ(ArgAt(args, 0).AsInt(), 1);
  try {
    // Positions count from 0, so 2 asks for a third value; the "1" in the message is how many
    // there are.
    ArgAt(args, 2);
    FAIL();
  } catch (const SendValueTypeError& e) {
    EXPECT_STREQ(e.what(), "bus value: expected a value at position 2, got only 1");
  }
  EXPECT_THROW(ArgAt(SendArgs{}, 0), SendValueTypeError);
}

TEST(SendValueTest, LiteralsPickTheNaturalType) {
  // The literals convert implicitly. Without a string constructor, "text" would decay to a
  // pointer, which the language can turn into a bool.
  const SendArgs args = {1, 2.0, 3.0f, true, "text"};
  EXPECT_TRUE(args[0].IsInt());
  EXPECT_TRUE(args[1].IsDouble());
  EXPECT_TRUE(args[2].IsFloat());
  EXPECT_TRUE(args[3].IsBool());
  EXPECT_TRUE(args[4].IsString());
}

}  // namespace
