/*
 * Feeds material JSON to the parser and checks both the parsed fields and the error text, then
 * loads materials by resource path to check the cache behind them. The parser tests work on inline
 * strings and need no content folder. The loading test points the resource root at the real
 * content and clears the shared material cache before and after itself, so neither earlier loads
 * nor its own leak between tests.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/render/material_file.h"
#include "platform/resources/resources.h"

using namespace engine;

namespace {

TEST(MaterialFile, ReadsEveryKeyAndAlphaWinsOverTheColour) {
  MaterialResult r = ParseMaterial(R"({"_about": "a note", "shader": "unlit",
      "color": "#FF000080", "alpha": 0.25, "secondaryColor": "#00FF00", "transparent": true,
      "doubleSided": true, "renderQueue": 3100})",
                                   "m.json");
  // Stops the test here on failure, because the next line dereferences the value.
  ASSERT_TRUE(r.value) << r.error;
  const Material& m = *r.value;
  EXPECT_EQ(m.shader, ShaderKind::Unlit);
  EXPECT_FLOAT_EQ(m.color.r, 1);
  EXPECT_FLOAT_EQ(m.color.a, 0.25f);
  EXPECT_FLOAT_EQ(m.secondary.g, 1);
  EXPECT_TRUE(m.transparent);
  EXPECT_TRUE(m.doubleSided);
  EXPECT_EQ(m.Queue(), 3100);
  MaterialResult colourAlpha = ParseMaterial(R"({"color": "#FFFFFF80"})", "c.json");
  ASSERT_TRUE(colourAlpha.value);
  // Without an "alpha" key the colour's last two digits decide: hex 80 is 128, so alpha is about
  // 0.502.
  EXPECT_NEAR(colourAlpha.value->color.a, 128 / 255.0f, 1e-3f);
}

TEST(MaterialFile, DamagedMaterialsNameTheFileAndTheKey) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"shader": "glass"})", "shader: unknown shader \"glass\""},
      {R"({"alpha": 2})", "alpha: expected an alpha from 0 to 1"},
      {R"({"color": 12})", "color:"},
      {R"({"colour": "#FFFFFF"})", "colour: unknown key"},
      {R"({"transparent": "yes"})", "transparent:"},
  };
  for (const Case& c : cases) {
    MaterialResult r = ParseMaterial(c.text, "Materials/Bad.json");
    EXPECT_FALSE(r.value) << c.text;
    // The prefix is the name passed in by the caller, so the message can be traced to a file.
    EXPECT_NE(r.error.find("Materials/Bad.json: "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

TEST(MaterialFile, ContentMaterialsAreSharedAndAMissingOneIsLoggedOnce) {
  Resources::SetRoot(TIDECATCH_SOURCE_DIR "/content");
  ClearMaterialCache();
  MaterialResult a = LoadMaterialResource("Materials/BoatRange");
  ASSERT_TRUE(a.value) << a.error;
  EXPECT_TRUE(a.value->Blended());
  EXPECT_EQ(LoadMaterialResource("Materials/BoatRange").value, a.value);
  // Capturing starts before the first failed load, so a count of 1 after two loads shows that the
  // second miss was not logged again.
  LogCapture log;
  EXPECT_FALSE(LoadMaterialResource("Materials/Nothing").value);
  EXPECT_FALSE(LoadMaterialResource("Materials/Nothing").value);
  EXPECT_EQ(log.Count("Material 'Materials/Nothing': no file"), 1);
  ClearMaterialCache();
}

}  // namespace
