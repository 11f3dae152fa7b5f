/*
 * Feeds JSON to LoadPhysicsSettings and checks the layer table, collision matrix and gravity that
 * come back. Damaged input has to leave an error in the log that points at the bad entry, while
 * the sound entries still load. LogCapture is created before the call under test, because the
 * messages are looked up through it afterwards. The last test works on a LayerTable alone, without
 * any JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/physics/physics_layers.h"

using namespace engine;

TEST(PhysicsSettings, LayersAndIgnoredPairsAreRead) {
  auto json = nlohmann::json::parse(R"({
    "layers": {"UI": 5, "Boat": 8, "Wall": 9, "BoatRay": 10, "Fish": 11},
    "ignoreCollisions": [["Fish", "Fish"], ["BoatRay", "Boat"]],
    "gravity": [0, -20, 0]
  })");
  PhysicsSettings s = LoadPhysicsSettings(json, "settings.json");
  EXPECT_EQ(s.layers.IndexOf("Default"), 0);
  EXPECT_EQ(s.layers.IndexOf("Boat"), 8);
  EXPECT_EQ(s.layers.NameOf(11), "Fish");
  EXPECT_EQ(s.layers.IndexOf("Nope"), -1);
  EXPECT_EQ(s.layers.NameOf(3), "");
  // Mask sets one bit per named layer: index 8 gives 0x100 and index 9 gives 0x200, together
  // 0x300.
  EXPECT_EQ(s.layers.Mask({"Boat", "Wall"}), (1u << 8) | (1u << 9));
  EXPECT_FALSE(s.matrix.Collides(11, 11));
  // The JSON names this pair once, as BoatRay then Boat. Both orders are queried because the
  // matrix has to be symmetric.
  EXPECT_FALSE(s.matrix.Collides(8, 10));
  EXPECT_FALSE(s.matrix.Collides(10, 8));
  EXPECT_TRUE(s.matrix.Collides(8, 11));
  EXPECT_EQ(s.matrix.MaskFor(10) & (1u << 8), 0u);
  EXPECT_EQ(s.gravity, Vec3(0, -20, 0));
}

TEST(PhysicsSettings, DamagedEntriesAreLoggedWithTheirPathAndSkipped) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"layers": {"Boat": "eight", "Wall": 9}})", "settings.json: /layers/Boat"},
      {R"({"layers": {"Boat": 40, "Wall": 9}})", "layer index 40"},
      {R"({"layers": {"Wall": 9, "Xray": 9}})", "/layers/Xray skipped"},
      {R"({"layers": [1, 2], "ignoreCollisions": []})", "/layers is not an object"},
      {R"({"layers": {"Wall": 9}, "ignoreCollisions": [["Wall"]]})",
       "/ignoreCollisions/0 is not a pair"},
      {R"({"layers": {"Wall": 9}, "ignoreCollisions": [["Wall", "Sky"]]})",
       "unknown layer \"Sky\""},
      {R"({"layers": {"Wall": 9}, "gravity": [0, "down"]})", "/gravity"},
      {R"([1])", "physics is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    PhysicsSettings s = LoadPhysicsSettings(nlohmann::json::parse(c.json), "settings.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    // What was sound is kept.
    if (std::string(c.json).find("\"Wall\": 9") != std::string::npos) {
      EXPECT_EQ(s.layers.IndexOf("Wall"), 9);
    }
    // Layer 0 is named even when the input supplies no layers at all, as in the case whose root is
    // an array.
    EXPECT_EQ(s.layers.IndexOf("Default"), 0);
  }
}

TEST(PhysicsSettings, UnknownNamesInAMaskAreLoggedAndLeftOut) {
  LayerTable layers;
  ASSERT_TRUE(layers.Set(9, "Wall"));
  LogCapture log;
  // The unknown name adds no bit, so the result is the same as for Wall alone.
  EXPECT_EQ(layers.Mask({"Wall", "Sea"}), 1u << 9);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Sea\""));
  // Freeing a name lets another index take it.
  EXPECT_TRUE(layers.Set(9, ""));
  EXPECT_TRUE(layers.Set(12, "Wall"));
  EXPECT_EQ(layers.IndexOf("Wall"), 12);
}
