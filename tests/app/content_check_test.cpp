/*
 * Damages a copy of the game's content in one way at a time and checks that the content check
 * names the file and the fault. The fixture copies the content folder to a temporary place, points
 * the resource root at it and empties the caches; a test then edits or removes files and asks for
 * the report. The untouched copy must give an empty report, which shows that the problems found
 * elsewhere come from the damage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/content_check.h"
#include "app/game_settings.h"
#include "app/register_components.h"
#include "platform/gui/sprite_atlas.h"
#include "platform/render/material_file.h"
#include "platform/render/model_file.h"
#include "platform/resources/resources.h"
#include "platform/templates/field_parse.h"
#include "platform/templates/object_template.h"
#include "support/temp_dir.h"
#include "tables/ref_data_mgr.h"

namespace fs = std::filesystem;

namespace {

class ContentCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests break files, so they work on a copy and leave the source tree as it is.
    fs::copy(TIDECATCH_SOURCE_DIR "/content", dir.path(), fs::copy_options::recursive);
    engine::Resources::SetRoot(dir.path());
    // Component types must be registered before templates are checked, or the sound ones would be
    // reported as unknown types.
    RegisterAllComponents();
    LoadGameSettings();
    // Parsed content from an earlier test's folder could otherwise answer for this one and hide
    // the damage.
    engine::TemplateLibrary::ClearCache();
    engine::SpriteAtlas::ClearCache();
    engine::ClearMaterialCache();
    engine::ClearModelCache();
  }
  void TearDown() override {
    engine::TemplateLibrary::ClearCache();
    engine::SpriteAtlas::ClearCache();
    RefDataMgr::ClearAll();
  }
  // Runs the whole check and joins its problems, one line each as file and text. An empty string
  // means that none were found.
  std::string Report() {
    std::string all;
    for (const ContentProblem& p : CheckContent()) all += p.file + ": " + p.what + "\n";
    return all;
  }
  TempDir dir;
};

}  // namespace

TEST_F(ContentCheckTest, OurContentPasses) {
  EXPECT_EQ(Report(), "");
}

TEST_F(ContentCheckTest, ABrokenTemplateAndAMissingTableAreNamedWithTheirFiles) {
  fs::create_directories(dir / "Prefab/FX");
  std::ofstream(dir / "Prefab/FX/Broken.json")
      << R"({"name": "Broken", "components": [{"type": "Nope"}]})";
  // One removed table gives two problems: the load that failed, and the first map's row, which is
  // then missing as well.
  fs::remove(dir / "refdata/map.tsv");
  std::string report = Report();
  EXPECT_NE(report.find("Prefab/FX/Broken.json: "), std::string::npos) << report;
  EXPECT_NE(report.find("unknown component type 'Nope'"), std::string::npos) << report;
  EXPECT_NE(report.find("Failed Load_RefData from refdata/map"), std::string::npos) << report;
  EXPECT_NE(report.find("refdata/map.tsv: no row for the first map, 101"), std::string::npos)
      << report;
}

namespace {

// Replaces the first match alone. The file is read completely before it is opened for writing,
// because opening it that way empties it.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = text.find(from);
  // A text that is not there would leave the content whole, and the test would then look for
  // damage that was never done.
  ASSERT_NE(at, std::string::npos) << from << " not in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file) << text;
}

}  // namespace

TEST_F(ContentCheckTest, RenamedQuotedChildrenAreNamedWithTheirTemplateFile) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* expected;
  };
  // The quotes are part of the search, so a longer name that merely contains the text is not
  // touched. Renaming one child is reported with its full path under the template, as in
  // FishCanvas/BG/HP/txtProgress.
  const Case cases[] = {
      {"Prefab/Boat/Boat_1.json", "\"RayPoint\"", "\"RayPt\"",
       "Prefab/Boat/Boat_1.json: missing child \"RayPoint\""},
      {"Prefab/Fish/Fish_Tuna.json", "\"txtProgress\"", "\"txtProgres\"",
       "Prefab/Fish/Fish_Tuna.json: missing child \"FishCanvas/BG/HP/txtProgress\""},
      {"Prefab/Map/Map_1.json", "\"Fence_3\"", "\"Fence3\"",
       "Prefab/Map/Map_1.json: missing child \"Fence/Fence_3\""},
      {"Prefab/Map/Map_1.json", "\"pool-inflatable\"", "\"pool\"",
       "Prefab/Map/Map_1.json: missing child \"Islands/Land1_1/pool-inflatable\""},
      {"Prefab/Area/Area_1.json", "\"fishAreaID\": 105", "\"fishAreaID\": 199",
       "fishAreaID 199 is not a key of the fish table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case starts from a fresh copy, so the damage of one does not reach the next. The old
    // files go first because a plain copy refuses to overwrite.
    fs::remove_all(dir.path());
    fs::copy(TIDECATCH_SOURCE_DIR "/content", dir.path(), fs::copy_options::recursive);
    engine::TemplateLibrary::ClearCache();
    Replace(dir / c.file, c.from, c.to);
    std::string report = Report();
    EXPECT_NE(report.find(c.expected), std::string::npos) << report;
  }
}

TEST_F(ContentCheckTest, AFishTemplateMissingForATableRowIsReported) {
  fs::remove(dir / "Prefab/Fish/Fish_Marlin.json");
  // The message also names the area, 108, whose fish needs the template, so the table row can be
  // found.
  std::string report = Report();
  EXPECT_NE(report.find("missing template Prefab/Fish/Fish_Marlin (the fish of area 108)"),
            std::string::npos)
      << report;
}

TEST_F(ContentCheckTest, SpritesMissingFromTheirAtlasAreNamedWithWhoWantsThem) {
  fs::path atlasFile = dir / "Atlas/UI/atlas.json";
  engine::Json atlas = engine::Json::parse(std::ifstream(atlasFile));
  // Three kinds of user are covered: a table column wants this sprite, the code names the next
  // one, and the Badge template asks for an atlas that does not exist.
  atlas["sprites"].erase("iconHealth");
  atlas["sprites"].erase("btnUnable@2x");
  std::ofstream(atlasFile) << atlas.dump();
  std::ofstream(dir / "ui/Prefab/Badge.json")
      << R"({"name": "Badge", "children": [{"name": "imgIcon",
      "components": [{"type": "RectTransform"}, {"type": "Image", "atlas": "Shop", "sprite": "x"}]}]})";
  std::string report = Report();
  EXPECT_NE(
      report.find("boatdata.tsv: no sprite \"iconHealth\" in the atlas \"UI\" (IconStr of row"),
      std::string::npos)
      << report;
  EXPECT_NE(report.find("no sprite \"btnUnable@2x\" in the atlas \"UI\" (named by the code)"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("Badge.json: no atlas \"Shop\" for the sprite \"x\" (image \"imgIcon\")"),
            std::string::npos)
      << report;
}

TEST_F(ContentCheckTest, AnUnknownLayerInATemplateIsNamedWithItsFile) {
  Replace(dir / "Prefab/Boat/Boat_2.json", "\"Wall\",", "\"Walls\",");
  // The template's layer is checked by name, so the misspelt one is reported as it was written.
  std::string report = Report();
  EXPECT_NE(report.find("Prefab/Boat/Boat_2.json"), std::string::npos) << report;
  EXPECT_NE(report.find("unknown layer \"Walls\""), std::string::npos) << report;
}

TEST_F(ContentCheckTest, ADamagedAtlasIsNamed) {
  // The JSON stops in the middle of a list. Only the file name is expected, not the parser's
  // wording.
  std::ofstream(dir / "Atlas/UI/atlas.json") << "{\"size\": [64, 64], \"sprites\": [";
  std::string report = Report();
  EXPECT_NE(report.find("Atlas/UI/atlas.json: "), std::string::npos) << report;
}

TEST_F(ContentCheckTest, ADamagedMaterialIsNamedWithItsKey) {
  engine::ClearMaterialCache();
  std::ofstream(dir / "Materials/BoatRange.json") << R"({"shader": "glass"})";
  std::string report = Report();
  // TearDown does not empty the material cache, so the broken material is dropped here before
  // another test can meet it.
  engine::ClearMaterialCache();
  EXPECT_NE(report.find("Materials/BoatRange.json: shader: unknown shader \"glass\""),
            std::string::npos)
      << report;
}

TEST_F(ContentCheckTest, ADamagedModelIsNamedAndSoIsTheTemplateThatWearsIt) {
  engine::ClearModelCache();
  // The model has a palette but no vertices. That gives two problems, one for the model and one
  // for the template that uses it.
  std::ofstream(dir / "Models/Fish_Tuna_Tail.json") << R"({"palette": ["#FFFFFF"]})";
  std::string report = Report();
  engine::ClearModelCache();
  EXPECT_NE(report.find("Models/Fish_Tuna_Tail.json: /vertices: expected a list of numbers"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("Prefab/Art/FishModel_Tuna.json"), std::string::npos) << report;
}

TEST_F(ContentCheckTest, ABrokenSoundRecipeAndAMissingSoundAreNamed) {
  std::ofstream(dir / "Sound/Sale.json") << R"({"layers": [{"wave": "saw"}]})";
  // Two different faults are expected: a recipe that exists but cannot be read, and a sound with
  // no file, reported with the occasion it is for.
  fs::remove(dir / "Sound/GradeUp.json");
  std::string report = Report();
  EXPECT_NE(report.find("Sound/Sale.json: unknown wave 'saw': /layers/0/wave"), std::string::npos)
      << report;
  EXPECT_NE(report.find("Sound/GradeUp.json: missing sound (a grade reached)"), std::string::npos)
      << report;
}
